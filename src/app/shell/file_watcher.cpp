/*
 * Builds and drives the watcher window: a grid with the clock, the file stamp and, for each of the
 * kWatchRows kinds, a caption with a Minor and a Major value label. Initialize places the window
 * and starts a one-second timer whose ticks run Refresh. Refresh reads the project set's stamps
 * and shows each one against the base stamp through WatchStampValue. The value labels carry their
 * kind and mode as properties, and the window's event filter turns a press on one into
 * ValueClicked. ValueClicked stores the kind and mode in WatchKind and WatchMode and opens the
 * pop-up menu, whose entries run ApplyWatchCommand on them and then refresh.
 */
#include "shell/file_watcher.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>

#include "core/session.h"
#include "shell/editor_hub.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// These dynamic property names are read back in eventFilter; only value labels set them, so a
// press on any other watched object passes through to the base class.
const char* const kKindProperty = "watchKind";
const char* const kModeProperty = "watchMode";
// Text colour of a value that WatchStampValue marks as changed; unchanged values are black.
const QColor kChangedBlue{0, 0, 255};

QLabel* ValueLabel(QWidget* parent, int kind, int mode) {
  auto* label = new QLabel(QStringLiteral("-----"), parent);
  // Mode 1 gives lblMinor<kind> and any other mode gives lblMajor<kind>; for example, kind 4 in
  // mode 2 becomes lblMajor4.
  label->setObjectName((mode == 1 ? QStringLiteral("lblMinor") : QStringLiteral("lblMajor")) +
                       QString::number(kind));
  label->setProperty(kKindProperty, kind);
  label->setProperty(kModeProperty, mode);
  label->setCursor(Qt::PointingHandCursor);
  // Wide enough for an eight-character time text plus 8 pixels, so the column keeps its width when
  // the placeholder gives way to a time.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 8);
  return label;
}

}  // namespace

FileWatcher::FileWatcher(EditorHub& hub)
    : EditorWindow(hub, kModuleWatcher, QStringLiteral("formWatch"), QString()) {
  setWindowTitle(QStringLiteral("KVP Watcher"));
  // A small tool window: no buttons on its title bar and no task-bar entry.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Ticks begin only in Initialize, after Build has made the labels.
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &FileWatcher::Refresh);
}

void FileWatcher::Build() {
  statusBar()->hide();
  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(0);

  lblClock_ = new QLabel(body);
  lblClock_->setObjectName(QStringLiteral("lblClock"));
  lblFileStamp_ = new QLabel(body);
  lblFileStamp_->setObjectName(QStringLiteral("lblFileStamp"));
  grid->addWidget(new QLabel(QStringLiteral("Clock:"), body), 0, 0);
  grid->addWidget(lblClock_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("File Stamp:"), body), 1, 0);
  grid->addWidget(lblFileStamp_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Minor:"), body), 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Major:"), body), 2, 2);

  for (int kind = 0; kind < kWatchRows; ++kind) {
    const auto index = static_cast<std::size_t>(kind);
    captions_[index] = new QLabel(FromBytes(WatchRowCaption(kind)), body);
    captions_[index]->setObjectName(QStringLiteral("lblKind%1").arg(kind));
    minor_[index] = ValueLabel(body, kind, 1);
    major_[index] = ValueLabel(body, kind, 2);
    // Presses on both value labels go through this window's eventFilter.
    for (QLabel* value : {minor_[index], major_[index]}) value->installEventFilter(this);
    // Rows 0 to 2 hold the clock, the file stamp and the column headings, so kind k sits in grid
    // row k + 3.
    const int row = kind + 3;
    grid->addWidget(captions_[index], row, 0);
    grid->addWidget(minor_[index], row, 1);
    grid->addWidget(major_[index], row, 2);
  }
  QFont bold = captions_[0]->font();
  bold.setBold(true);
  captions_[0]->setFont(bold);
  SetBody(body);

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("mnuWatch"));
  const struct {
    const char* Caption;
    WatchCommand Command;
  } items[] = {
      {"Apply Tweak", WatchCommand::ApplyTweak},
      {"Apply Major Change", WatchCommand::ApplyMajorChange},
      {"Clear all changes", WatchCommand::ClearAllChanges},
      {"Switch on", WatchCommand::SwitchOn},
      {"Switch off", WatchCommand::SwitchOff},
  };
  for (const auto& item : items) {
    // A separator sets the two switch entries apart from the stamp commands.
    if (item.Command == WatchCommand::SwitchOn) popup_->addSeparator();
    // The items array is local to Build, so each action's lambda keeps its own copy of the
    // command.
    const WatchCommand command = item.Command;
    popup_->addAction(QLatin1String(item.Caption), this, [this, command] { RunCommand(command); });
  }
}

void FileWatcher::Initialize() {
  // A second call leaves the position and the timer as they are.
  if (Initialized()) return;
  EditorWindow::Initialize();
  adjustSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int left = screen ? screen->availableGeometry().left() : 0;
  // QRect::bottom() is the frame's last pixel row, so the + 1 puts the watcher's top directly
  // below the main window; without a main window it goes to y 0.
  const int top = Hub().MainWindow ? Hub().MainWindow->frameGeometry().bottom() + 1 : 0;
  move(left, top);
  Refresh();
  timer_.start();
}

void FileWatcher::ShowValue(QLabel* label, std::int32_t stamp, std::int32_t baseStamp) {
  const WatchValue value = WatchStampValue(stamp, baseStamp);
  const QString text = FromBytes(value.Text);
  // Text is set only when it differs, so values that stay the same are not rewritten on every
  // tick.
  if (label->text() != text) label->setText(text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, value.Changed ? kChangedBlue : QColor(Qt::black));
  label->setPalette(palette);
}

void FileWatcher::Refresh() {
  // Refresh is public and can run before Build; until the labels exist it does nothing.
  if (!lblClock_) return;
  const DataSet& project = Session().ProjectSet;
  lblClock_->setText(FromBytes(TimeOfDayText(Session().Time.SecondsSinceMidnight())));
  lblFileStamp_->setText(FromBytes(TimeOfDayText(project.BaseStamp)));
  for (int kind = 0; kind < kWatchRows; ++kind) {
    const auto index = static_cast<std::size_t>(kind);
    ShowValue(minor_[index], project.Stamps[index].ChangedAt, project.BaseStamp);
    ShowValue(major_[index], project.Stamps[index].ListChangedAt, project.BaseStamp);
  }
}

void FileWatcher::RunCommand(WatchCommand command) {
  ApplyWatchCommand(Session(), Session().ProjectSet, command, WatchKind, WatchMode);
  Refresh();
}

void FileWatcher::ValueClicked(int kind, int mode) {
  WatchKind = kind;
  WatchMode = mode;
  popup_->popup(QCursor::pos());
}

bool FileWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const QVariant kind = watched->property(kKindProperty);
    if (kind.isValid()) {
      ValueClicked(kind.toInt(), watched->property(kModeProperty).toInt());
      // Returning true consumes the press, so the label does not handle it further.
      return true;
    }
  }
  return EditorWindow::eventFilter(watched, event);
}

void FileWatcher::closeEvent(QCloseEvent* event) {
  // The timer stops before the base class handles the close, so no tick refreshes the closing
  // window.
  timer_.stop();
  EditorWindow::closeEvent(event);
}

}  // namespace tb::app
