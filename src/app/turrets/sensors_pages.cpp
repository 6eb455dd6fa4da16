// The pages of the sensors editor: "Edit ->" (identity, kind, type, tech levels and flags),
// "Specs." (amounts, range, power, models and the calculated values) and "Stat Sheet".

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "turrets/sensor_calculations.h"
#include "turrets/sensor_stats.h"
#include "turrets/sensors_editor.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

namespace {

// The range box takes no decimal point while it shows game units.
class WholeUnitsFilter final : public QObject {
 public:
  // The filter is parented to the box, so it lives as long as the box. It reads the editor's
  // divisor at each key press, so it follows later unit toggles.
  WholeUnitsFilter(QLineEdit* box, const SensorsEditor& editor)
      : QObject(box), box_(box), editor_(editor) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Other objects and every event other than a key press pass through unfiltered.
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    // Returning true swallows the key, which happens only for a typed "." while the divisor is 1;
    // any other key is let through.
    return editor_.RangeDivisor() == 1 && static_cast<QKeyEvent*>(event)->text() == ".";
  }

 private:
  QLineEdit* box_;
  const SensorsEditor& editor_;
};

}  // namespace

QWidget* SensorsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  // MakeIdentityFrame hands back its grid so that the kind and type rows can be added below it, at
  // rows 2 and 3.
  QGroupBox* identity =
      MakeIdentityFrame(page, Bindings(), *PrimaryLists(), QStringLiteral("Name:"), &grid);
  lstECM_ = new QComboBox(identity);
  lstECM_->setObjectName(QStringLiteral("lstECM"));
  lstECM_->addItems({QStringLiteral("Sensor"), QStringLiteral("ECM")});
  cboType_ = new QComboBox(identity);
  cboType_->setObjectName(QStringLiteral("cboType"));
  grid->addWidget(MakeCaption(identity, QStringLiteral("Kind:")), 2, 0);
  grid->addWidget(lstECM_, 2, 1, Qt::AlignLeft);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Type:")), 3, 0);
  grid->addWidget(cboType_, 3, 1);
  // Both lists are yellow when the kind or the type differs from the stock system's.
  Bindings().Add({[](const SensorData&) {},
               [this](const SensorData& sensor, const SensorData& stock) {
                 const bool same = sensor.Kind == stock.Kind && sensor.Type == stock.Type;
                 ColourAgainstStock(lstECM_, same);
                 ColourAgainstStock(cboType_, same);
                 // The default tag shows the stock kind as a word and the stock type as its
                 // number.
                 SetDefTag(lstECM_, stock.Kind == kEcmKind ? QStringLiteral("ECM")
                                                           : QStringLiteral("Sensor"));
                 SetDefTag(cboType_, QString::number(stock.Type));
               }});
  // These use currentIndexChanged, so programmatic changes also reach the handlers unless signals
  // are blocked, as ChangeData and FillTypeList do.
  connect(lstECM_, &QComboBox::currentIndexChanged, this, &SensorsEditor::OnKindChosen);
  connect(cboType_, &QComboBox::currentIndexChanged, this, &SensorsEditor::OnTypeChosen);
  layout->addWidget(identity);

  auto* row = new QHBoxLayout;
  row->addWidget(MakeTechFrame(page, Bindings(), &SensorData::TechLevel));
  QGridLayout* flagsGrid = nullptr;
  QGroupBox* flags = MakeFrame(page, QStringLiteral("Flags"), &flagsGrid);
  chkDesign_ = new QCheckBox(QStringLiteral("Show on Design Screen"), flags);
  chkDesign_->setObjectName(QStringLiteral("chkDesign"));
  chkAutoEnable_ = new QCheckBox(QStringLiteral("Auto-Enable (all tech)"), flags);
  chkAutoEnable_->setObjectName(QStringLiteral("chkAutoEnable"));
  // The Add to KVA box sits in row 0, above the two flags.
  flagsGrid->addWidget(MakeAddToKva(flags, Bindings(), *PrimaryLists()), 0, 0);
  flagsGrid->addWidget(chkDesign_, 1, 0);
  flagsGrid->addWidget(chkAutoEnable_, 2, 0);
  // Ticking "Show on Design Screen" stores the flag with stamp 1 and then updates the flag
  // controls, so the grey of Auto-Enable follows at once.
  Bindings().Check(
      chkDesign_, [](const SensorData& s) { return s.DesignWindow; },
      [](SensorData& s, bool on) { s.DesignWindow = on; }, 1, [this] { UpdateFlagControls(); });
  Bindings().Check(
      chkAutoEnable_, [](const SensorData& s) { return s.AutoEnable; },
      [](SensorData& s, bool on) { s.AutoEnable = on; }, 1);
  // The grey of "Auto-Enable" wins over its stock colour while the system is not designable.
  Bindings().Add({[](const SensorData&) {},
               [this](const SensorData&, const SensorData&) { UpdateFlagControls(); }});
  row->addWidget(flags, 1);
  layout->addLayout(row);
  lblFlagsNote_ = MakeNote(page, QStringLiteral("lblFlagsNote"));
  layout->addWidget(lblFlagsNote_);
  layout->addStretch(1);
  // Help numbering for this page starts at 201, as the specs page starts at 301.
  NumberHelpIds(page, 201);
  return page;
}

QWidget* SensorsEditor::BuildSpecsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QHBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* specs = MakeFrame(page, QString(), &grid);
  using Rule = RecordBindings<SensorData>::NumberRule;
  AddNumberRow(grid, 0, 0, QStringLiteral("Cost:"), QStringLiteral("txtCost"), 4, kIntBox, Bindings(),
               &SensorData::Cost);
  // Build time is edited in tenths, in a decimal box.
  Rule tenths;
  tenths.Tenths = true;
  AddNumberRow(grid, 1, 0, QStringLiteral("Build Time:"), QStringLiteral("txtBuildTime"), 7,
               kDecimalBox, Bindings(), &SensorData::BuildTime, tenths);
  AddNumberRow(grid, 2, 0, QStringLiteral("Weight:"), QStringLiteral("txtWeight"), 7, kIntBox,
               Bindings(), &SensorData::Weight);
  AddNumberRow(grid, 0, 2, QStringLiteral("Durability:"), QStringLiteral("txtDurability"), 5,
               kIntBox, Bindings(), &SensorData::BodyPts);
  Rule range;
  // The factor is a callback that reads rangeDivisor_, so it follows ToggleRangeUnit without the
  // row being rebuilt.
  range.Factor = [this] { return rangeDivisor_; };
  // The default tag of the range is built from the stock value by SensorRangeDefaultText.
  range.DefText = [](long long stock) { return SensorRangeDefaultText(stock); };
  txtRange_ = AddNumberRow(grid, 1, 2, QStringLiteral("Range:"), QStringLiteral("txtRange"), 5,
                           std::string("-"), Bindings(), &SensorData::Range, range);
  txtRange_->installEventFilter(new WholeUnitsFilter(txtRange_, *this));
  // The caption label is fetched back from row 1, column 2, where AddNumberRow placed it, so
  // UpdateFlagControls can hide it along with the box.
  lblRange_ = qobject_cast<QLabel*>(grid->itemAtPosition(1, 2)->widget());
  cmdRangeUnit_ = new QPushButton(QStringLiteral("sq."), specs);
  cmdRangeUnit_->setObjectName(QStringLiteral("cmdRangeUnit"));
  cmdRangeUnit_->setFixedWidth(36);
  // The tag starts at 128 to match the initial rangeDivisor_ and the "sq." caption.
  SetTag(cmdRangeUnit_, QStringLiteral("128"));
  connect(cmdRangeUnit_, &QPushButton::clicked, this, &SensorsEditor::ToggleRangeUnit);
  // The unit button takes column 4, beside the range box.
  grid->addWidget(cmdRangeUnit_, 1, 4);
  AddNumberRow(grid, 2, 2, QStringLiteral("Power:"), QStringLiteral("txtPower"), 5, kIntBox,
               Bindings(), &SensorData::Power);

  QGridLayout* models = nullptr;
  QGroupBox* modelFrame = MakeFrame(specs, QStringLiteral("Models"), &models);
  // Each model takes two grid rows, so the second model starts at row 2.
  AddModelRows(models, 0, QStringLiteral("Mount GFX:"), QStringLiteral("MountGfx"), Bindings(),
               &SensorData::MountGFX, kTurretBaseGraphics, "<User specified>");
  AddModelRows(models, 2, QStringLiteral("Turret GFX:"), QStringLiteral("TurretGfx"), Bindings(),
               &SensorData::TurretGFX, kTurretMuzzleGraphics, "<User Specified>");
  // The models frame spans all five columns of row 3, and row 4 stretches to push the rows upward.
  grid->addWidget(modelFrame, 3, 0, 1, 5);
  grid->setRowStretch(4, 1);
  layout->addWidget(specs, 1);

  QGridLayout* calc = nullptr;
  // UpdateFlagControls hides this frame for an ECM system.
  fraCalculation_ = MakeFrame(page, QStringLiteral("Calculation"), &calc);
  txtResolution_ = MakeLockedBox(fraCalculation_, QStringLiteral("txtResolution"), 64);
  txtDetection_ = MakeLockedBox(fraCalculation_, QStringLiteral("txtDetection"), 64);
  calc->addWidget(MakeCaption(fraCalculation_, QStringLiteral("Resolution:")), 0, 0);
  calc->addWidget(txtResolution_, 0, 1);
  calc->addWidget(MakeCaption(fraCalculation_, QStringLiteral("Detection:")), 1, 0);
  calc->addWidget(txtDetection_, 1, 1);
  calc->setRowStretch(2, 1);
  layout->addWidget(fraCalculation_);
  NumberHelpIds(page, 301);
  return page;
}

// The Stat Sheet: the current system as the game file will list it, the whole line and every
// value with what it is.
QWidget* SensorsEditor::BuildStatSheet() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  lblStatFile_ = new QLabel(page);
  lblStatFile_->setObjectName(QStringLiteral("lblStatFile"));
  lblStatFile_->setWordWrap(true);
  txtStatLine_ = MakeLockedBox(page, QStringLiteral("txtStatLine"), 200);
  // Any maximum width is lifted so that the long line can widen with the page.
  txtStatLine_->setMaximumWidth(QWIDGETSIZE_MAX);
  txtStatLine_->setAlignment(Qt::AlignLeft);
  lstStatSheet_ = new QTreeWidget(page);
  lstStatSheet_->setObjectName(QStringLiteral("lstStatSheet"));
  lstStatSheet_->setRootIsDecorated(false);
  lstStatSheet_->setSelectionMode(QAbstractItemView::NoSelection);
  lstStatSheet_->setHeaderLabels(
      {QStringLiteral("Column"), QStringLiteral("Holds"), QStringLiteral("Written")});
  lstStatSheet_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(lblStatFile_);
  layout->addWidget(txtStatLine_);
  layout->addWidget(lstStatSheet_, 1);
  // The sheet is rebuilt on each tab switch, so it shows the record's latest values whenever it is
  // opened.
  connect(Tabs(), &QTabBar::currentChanged, this, [this] {
    if (const SensorData* sensor = Current()) RefreshStatSheet(*sensor);
  });
  return page;
}

void SensorsEditor::RefreshStatSheet(const SensorData& entry) {
  // Refresh can run before this page is built; the list is still null then, and nothing is done.
  if (!lstStatSheet_) return;
  const QString file = FromBytes(std::string(SensorFileOf(entry)));
  lblStatFile_->setText(
      entry.Ignore ? QStringLiteral("Left out of the archive (\"Add to KVA\" is unticked); its "
                                    "line in %1 would read:")
                         .arg(file)
                   : QStringLiteral("Its line in %1, as the compile writes it:").arg(file));
  const std::string line = CompiledSensorLine(entry);
  txtStatLine_->setText(FromBytes(line));
  txtStatLine_->setCursorPosition(0);
  // The columns are numbered from 1, taking one row for each comma-separated value of the line.
  const QStringList values = FromBytes(line).split(QLatin1Char(','));
  const auto columns = SensorLineColumns(entry);
  lstStatSheet_->clear();
  for (qsizetype i = 0; i < values.size(); ++i) {
    auto* row = new QTreeWidgetItem(lstStatSheet_);
    row->setText(0, QString::number(i + 1));
    // When the line has more values than SensorLineColumns names, the extra rows get an empty
    // "Holds" cell.
    row->setText(1, i < static_cast<qsizetype>(columns.size())
                        ? FromBytes(std::string(columns[static_cast<std::size_t>(i)]))
                        : QString());
    row->setText(2, values[i]);
  }
}

}  // namespace tb::app
