/*
 * A two-page window: the first page edits the project's archive options, the second shows the
 * verification report and builds the archive. On the first page, Next commits the priority, checks
 * it against the standard, then turns to the second page and runs Reverify, which prepares the
 * compile set and verifies it into report_. The same button then reads "Create KVA" and is enabled
 * only while prepared_ is set and the report has no errors. step_, prepared_, compiling_ and
 * report_ are shared by every handler: compiling_ stops closing, re-verifying and the message test
 * while an archive is being built.
 */
#include "compiler/compile_wizard.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "compiler/archive_priority.h"
#include "compiler/compile_kva.h"
#include "compiler/compile_result.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/message_test.h"
#include "compiler/options_page.h"
#include "compiler/report_page.h"
#include "compiler/result_panel.h"
#include "compiler/verify_compile_set.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/user_interaction.h"
#include "shell/edit_helpers.h"
#include "shell/editor_hub.h"
#include "shell/main_window.h"
#include "shell/text_codec.h"

namespace tb::app {

namespace {

const QString kWizardCaption = QStringLiteral("Create KV Mod");

const QString kStepCaptions[2] = {QStringLiteral("Project Options"), QStringLiteral("Compile KVA")};
const QString kStepTexts[2] = {
    QStringLiteral("Specify any needed options to customize the behaviour of your project for "
                   "play in Kervane.  When you are ready to continue, press \"Next\"."),
    QStringLiteral("Review the information displayed below, and if there are no errors, press "
                   "\"Create KVA\" to compile your mod for play in Kervane.")};

constexpr const char* kErrorsBlockText = "Errors in the mod data -- please fix before compiling!";

// Auto-default is off so Enter does not press a button. The minimum width fits "Create KVA" plus
// 24 pixels, so the Next button keeps its size when its caption changes.
QPushButton* WizardButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Create KVA")) +
                          24);
  return button;
}

}  // namespace

CompileWizard::CompileWizard(EditorHub& hub, QWidget* parent)
    : EditorWindow(hub, kModuleCompile, QStringLiteral("formMakeKVA"), QString(), parent) {
  setWindowTitle(kWizardCaption);
}

void CompileWizard::Build() {
  statusBar()->hide();
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(8, 8, 8, 8);

  auto* header = new QFrame(body);
  header->setObjectName(QStringLiteral("fraHeader"));
  header->setAutoFillBackground(true);
  QPalette headerPalette = header->palette();
  headerPalette.setColor(QPalette::Window, Qt::white);
  header->setPalette(headerPalette);
  header->setFrameShape(QFrame::StyledPanel);
  auto* headerLayout = new QVBoxLayout(header);
  lblStep_ = new QLabel(header);
  lblStep_->setObjectName(QStringLiteral("lblStep"));
  QFont big = lblStep_->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lblStep_->setFont(big);
  // Lets eventFilter catch a double-click on the step caption, which starts the message test.
  lblStep_->installEventFilter(this);
  lblStatus_ = new QLabel(header);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  lblStatus_->setWordWrap(true);
  // Room for the longer of the two texts, so the window does not change size between steps.
  lblStatus_->setMinimumHeight(lblStatus_->fontMetrics().lineSpacing() * 2 + 4);
  headerLayout->addWidget(lblStep_);
  headerLayout->addWidget(lblStatus_);
  layout->addWidget(header);

  steps_ = new QStackedWidget(body);
  options_ = new ProjectOptionsPage(Session(), steps_);
  reportPage_ = new CompileReportPage(steps_);
  // The report page reports each help key it shows; OnHelpShown uses these to end a message test.
  reportPage_->HelpShown = [this](const QString& key) { OnHelpShown(key); };
  steps_->addWidget(options_);
  steps_->addWidget(reportPage_);
  layout->addWidget(steps_, 1);

  auto* line = new QFrame(body);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdBack_ = WizardButton(QStringLiteral("<- Back"), "cmdBack", body);
  cmdNext_ = WizardButton(QStringLiteral("Next ->"), "cmdNext", body);
  cmdCancel_ = WizardButton(QStringLiteral("Cancel"), "cmdCancel", body);
  buttons->addWidget(cmdBack_);
  buttons->addWidget(cmdNext_);
  buttons->addSpacing(16);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  SetBody(body);

  connect(cmdBack_, &QPushButton::clicked, this, &CompileWizard::GoBack);
  // One button serves both pages: on the first it moves on, on the second it compiles.
  connect(cmdNext_, &QPushButton::clicked, this, [this] {
    if (step_ == 0) {
      GoNext();
    } else {
      CreateKva();
    }
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);

  // Starts from an empty report, and loads the options before the first page is shown.
  ClearReport(report_);
  ChangeMode();
  ShowStep(0);
}

void CompileWizard::Initialize() {
  // Runs once; the size is fixed after the first layout pass, so the pages never resize the
  // window.
  if (Initialized()) return;
  EditorWindow::Initialize();
  adjustSize();
  setFixedSize(size());
  // Over the main window, its status bar left in view.
  PlaceOverParent(this, Hub().MainWindow, Hub().MainWindow);
}

void CompileWizard::LoadDefItems(bool /*force*/) {
  LastSDB = Session().StandardInfo.LoadStamp;
}

void CompileWizard::LoadItems() {
  if (!options_) return;
  options_->Refresh();
  // Re-verifies only on the report page, only when the compile set is stale, not during a compile,
  // and not while TestMarker is -1, the value that also blocks CreateKva.
  if (step_ == 1 && report_.TestMarker != -1 && !compiling_ && CompileSetIsStale(Session())) {
    Reverify();
  }
}

void CompileWizard::ChangeMode() {
  if (!options_) return;
  auto* main = qobject_cast<MainWindow*>(Hub().MainWindow);
  // Without a MainWindow the page gets an empty function.
  options_->ChangeStandard = main ? main->ChangeStandard : std::function<void()>();
  options_->UpdateData();
}

void CompileWizard::RefreshFrom(const tb::DataSet& /*set*/) {
  ChangeMode();
}

bool CompileWizard::ShowsDataOf(const tb::DataSet& /*set*/) const {
  return true;  // every project has archive options
}

void CompileWizard::ShowStep(int step) {
  step_ = step;
  steps_->setCurrentIndex(step);
  lblStep_->setText(kStepCaptions[step]);
  lblStatus_->setText(kStepTexts[step]);
  // Back is usable only on the report page.
  cmdBack_->setEnabled(step == 1);
  if (step == 0) {
    cmdNext_->setText(QStringLiteral("Next ->"));
    cmdNext_->setEnabled(true);
  } else {
    cmdNext_->setText(QStringLiteral("Create KVA"));
    // prepared_ is false after a failed preparation, and errors in the report also keep the
    // archive from being built.
    cmdNext_->setEnabled(prepared_ && !HasErrors(report_));
  }
}

void CompileWizard::GoBack() {
  if (step_ > 0) ShowStep(step_ - 1);
}

void CompileWizard::GoNext() {
  if (step_ != 0) return;
  // The priority typed on the page is committed first, so RequiredPriority checks that value; if
  // it is too low, the wizard stays on the options page.
  options_->CommitPriority();
  tb::Session& session = Session();
  if (const auto need = RequiredPriority(session.ProjectSet, session.StandardInfo)) {
    ShowInfo(session.Ui, PriorityTooLowText(need->Least));
    return;
  }
  ShowStep(1);
  Reverify();
}

void CompileWizard::Reverify() {
  tb::Session& session = Session();
  session.Ui.SetBusyPointer(true);
  setWindowTitle(QStringLiteral("Compiling data..."));
  // PrepareCompileSet reports each stage as a caption, which is shown in the title bar.
  const int error = PrepareCompileSet(
      session, [this](std::string_view caption) { setWindowTitle(FromBytes(caption)); });
  // Zero means success. On failure the report is cleared, so no report from an earlier run stays
  // on screen.
  prepared_ = error == 0;
  if (prepared_) {
    setWindowTitle(QStringLiteral("Verifying data..."));
    VerifyOptions options;
    options.ResearchDepth = options_->ResearchDepth();
    VerifyCompileSet(session, report_, options);
  } else {
    ClearReport(report_);
  }
  ShowReport();
  setWindowTitle(kWizardCaption);
  session.Ui.SetBusyPointer(false);
  // The warning comes only after the title and pointer have been restored.
  if (!prepared_) {
    ShowInfo(
        session.Ui,
        "Internal Error #" + FormatInt(error) + " while compiling data: " + ErrorDescription(error),
        {}, MessageIcon::Warning);
  }
}

void CompileWizard::ShowReport() {
  reportPage_->ShowReport(report_);
  // On the options page the button is Next and stays enabled, so only the report page changes it.
  if (step_ == 1) cmdNext_->setEnabled(prepared_ && !HasErrors(report_));
}

void CompileWizard::CreateKva() {
  if (step_ != 1 || compiling_) return;
  tb::Session& session = Session();
  // A change made since the report could have brought in an error: look again first.
  if (prepared_ && report_.TestMarker != -1 && CompileSetIsStale(session)) Reverify();
  // A report still held by the message test (TestMarker -1) blocks compiling just like a real
  // error.
  if (!prepared_ || HasErrors(report_) || report_.TestMarker == -1) {
    ShowInfo(session.Ui, kErrorsBlockText, {}, MessageIcon::None);
    return;
  }
  // All three buttons stay disabled for the whole compile. ShowStep then restores Back and Next
  // from the current report.
  compiling_ = true;
  cmdBack_->setEnabled(false);
  cmdNext_->setEnabled(false);
  cmdCancel_->setEnabled(false);
  reportPage_->ResultPanel()->ShowResult(CompileArchive(session));
  compiling_ = false;
  cmdCancel_->setEnabled(true);
  ShowStep(step_);
}

void CompileWizard::RunMessageTest() {
  tb::Session& session = Session();
  if (!session.DebugMode || step_ != 1 || compiling_) return;
  Message question;
  question.Text = "Test all installed warning/error messages?";
  question.Buttons = MessageButtons::YesNo;
  question.Icon = MessageIcon::Question;
  if (session.Ui.ShowMessage(question) != Answer::Yes) return;
  cmdNext_->setEnabled(false);
  FillMessageTest(report_, session.Random);
  ShowReport();
}

void CompileWizard::OnHelpShown(const QString& key) {
  // Acts only during a message test, and only for keys "E" followed by a number, not "EC" keys.
  // The number counts from one: "E3" looks at Errors[2].
  if (report_.TestMarker != -1 || !key.startsWith('E') || key.startsWith(QStringLiteral("EC"))) {
    return;
  }
  bool number = false;
  const int element = key.mid(1).toInt(&number) - 1;
  if (!number || element < 0 || element >= static_cast<int>(report_.Errors.size())) return;
  if (report_.Errors[static_cast<std::size_t>(element)].Code == kMsgTestCompleted) {
    // Seeing the completion entry's help ends the test mode and unblocks compiling.
    report_.TestMarker = 0;
  }
}

bool CompileWizard::eventFilter(QObject* watched, QEvent* event) {
  // The double-click is consumed, so the label does not also handle it.
  if (watched == lblStep_ && event->type() == QEvent::MouseButtonDblClick) {
    RunMessageTest();
    return true;
  }
  return EditorWindow::eventFilter(watched, event);
}

void CompileWizard::closeEvent(QCloseEvent* event) {
  if (compiling_) {
    event->ignore();  // the compile is waiting for the archive tool
    return;
  }
  EditorWindow::closeEvent(event);
}

}  // namespace tb::app
