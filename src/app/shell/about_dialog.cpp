/*
 * Builds the modal About box: a logo on the left and, beside it, a column with the title, the
 * version from ProgramVersionNumbers(), the credits, a read-only list of testers and a magenta
 * warning label. The warning label is always created and laid out, but it gets text only when the
 * session is in debug mode. The dialog's single Close button closes it through reject(). ShowAbout
 * builds the dialog on the stack, places it over the hub's main window and runs it modally through
 * the session's Ui.
 */
#include "shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "core/version.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/icons.h"
#include "shell/qt_interaction.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

// Sets the object name from a plain C string, so every label in the dialog can be looked up by
// name.
QLabel* Label(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

}  // namespace

AboutDialog::AboutDialog(const tb::Session& session, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("formAbout"));
  setWindowTitle(QStringLiteral("About KVTB 2.0"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* layout = new QHBoxLayout;
  auto* logo = Label(QString(), this, "imgLogo");
  logo->setPixmap(IconSet::Shared().Logo());
  logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  layout->addWidget(logo);

  auto* column = new QVBoxLayout;
  auto* title = Label(QStringLiteral("Kervane Tinkerbay v2.0 RE"), this, "lblTitle");
  QFont titleFont = title->font();
  // The title is one and a half times the inherited point size, and bold.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  title->setFont(titleFont);
  column->addWidget(title);
  column->addWidget(Label(QStringLiteral("Version Number:  ") + FromBytes(ProgramVersionNumbers()),
                          this, "lblVersion"));
  auto* credits = Label(QStringLiteral("Designed and written by the Tinkerbay developers, on "
                                       "the stock data the Kervane modding circle gathered "
                                       "over many patches."),
                        this, "lblCredits");
  credits->setWordWrap(true);
  column->addWidget(credits);
  column->addWidget(Label(QStringLiteral("Testers:"), this, "lblTesters"));
  auto* testers = new QPlainTextEdit(this);
  testers->setObjectName(QStringLiteral("txtTesters"));
  testers->setReadOnly(true);
  testers->setPlainText(QStringLiteral(
      "Cogwheel\nLanternfish\nMillwright\nQuartermaster\nRustbucket\nSparrowhawk\nTinderbox\n"
      "and everyone who sent a broken project along with their report"));
  testers->setMaximumHeight(90);
  column->addWidget(testers);
  // The label is created in every mode, so DebugNotice() never returns null once the constructor
  // has run. Outside debug mode it stays empty.
  lblDebug_ = Label(QString(), this, "lblDebug");
  lblDebug_->setWordWrap(true);
  lblDebug_->setStyleSheet(QStringLiteral("QLabel { color: magenta; }"));
  if (session.DebugMode) {
    lblDebug_->setText(
        QStringLiteral("KVTB Debug Mode Activated!\n\nDebug Mode functions are not designed for "
                       "general (public) use.  Morrow and Halvorn are not responsible for any "
                       "damages that might occur from misuse of KVTB's Debug Mode.  Proceed "
                       "with caution!"));
  }
  column->addWidget(lblDebug_);
  column->addStretch(1);
  layout->addLayout(column, 1);
  outer->addLayout(layout, 1);

  // The Close button sends rejected, which goes to reject(), so closing the box always ends the
  // modal run as rejected.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
  resize(520, 320);
}

void ShowAbout(EditorHub& hub) {
  // The dialog lives on the stack, so it is destroyed when ShowAbout returns after the modal run
  // ends.
  AboutDialog dialog(hub.Session(), hub.MainWindow);
  // Over the main window, its status bar left in view.
  PlaceOverParent(&dialog, hub.MainWindow, hub.MainWindow);
  RunModalDialog(hub.Session().Ui, dialog);
}

}  // namespace tb::app
