// The pages of the maintenance editor: "Edit ->" (identity, kind, internal or turret, flags)
// and "Specs." (amounts, skill rate, models, repair value, tech levels).

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "turrets/maintenance_editor.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

// Builds the "Edit ->" page. MakeIdentityFrame fills in `grid`, so the kind and location rows can
// be added to it as rows 2 and 3. Below the frame come the flag check boxes and a note label.
QWidget* MaintenanceEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity =
      MakeIdentityFrame(page, Bindings(), *PrimaryLists(), QStringLiteral("Name:"), &grid);
  // The kind (repair or construction) and, for a repair system, where it sits: two choices
  // with captions of their own.
  cboKind_ = new QComboBox(identity);
  cboKind_->setObjectName(QStringLiteral("cboKind"));
  // The item order matters: index 0 is construction and index 1 is repair. The colour binding
  // below picks index 1 for the "def=" tag when the stock kind equals kRepairKind.
  cboKind_->addItems({QStringLiteral("Construction System"), QStringLiteral("Repair System")});
  grid->addWidget(MakeCaption(identity, QStringLiteral("Kind:")), 2, 0);
  grid->addWidget(cboKind_, 2, 1, Qt::AlignLeft);
  fraLocation_ = new QWidget(identity);
  auto* location = new QHBoxLayout(fraLocation_);
  location->setContentsMargins(0, 0, 0, 0);
  optInternal_ = new QRadioButton(QStringLiteral("Internal System"), fraLocation_);
  optInternal_->setObjectName(QStringLiteral("optInternal"));
  optTurret_ = new QRadioButton(QStringLiteral("Repair Turret"), fraLocation_);
  optTurret_->setObjectName(QStringLiteral("optTurret"));
  location->addWidget(optInternal_);
  location->addWidget(optTurret_);
  location->addStretch(1);
  lblLocation_ = MakeCaption(identity, QStringLiteral("Type:"));
  grid->addWidget(lblLocation_, 3, 0);
  grid->addWidget(fraLocation_, 3, 1);
  // Only colouring is bound here, and the fill does nothing. These controls store through
  // OnKindChosen and OnLocationChosen, not through the bindings' own handlers.
  Bindings().Add({[](const RepairData&) {},
               [this](const RepairData& system, const RepairData& stock) {
                 ColourAgainstStock(cboKind_, system.Kind == stock.Kind);
                 SetDefTag(cboKind_, cboKind_->itemText(stock.Kind == kRepairKind ? 1 : 0));
                 // Both radio buttons rest on the same Type comparison, so they turn yellow
                 // together when the location differs from the stock record.
                 const bool sameType = system.Type == stock.Type;
                 ColourAgainstStock(optInternal_, sameType);
                 ColourAgainstStock(optTurret_, sameType);
               }});
  connect(cboKind_, &QComboBox::currentIndexChanged, this, &MaintenanceEditor::OnKindChosen);
  // The clicked signal fires on user clicks but not on setChecked. Internal passes type 0 and
  // turret passes type 1.
  connect(optInternal_, &QRadioButton::clicked, this, [this] { OnLocationChosen(0); });
  connect(optTurret_, &QRadioButton::clicked, this, [this] { OnLocationChosen(1); });
  layout->addWidget(identity);

  auto* flags = new QHBoxLayout;
  chkDesign_ = new QCheckBox(QStringLiteral("Show on Design Screen"), page);
  chkDesign_->setObjectName(QStringLiteral("chkDesign"));
  chkAutoEnable_ = new QCheckBox(QStringLiteral("Auto-Enable"), page);
  chkAutoEnable_->setObjectName(QStringLiteral("chkAutoEnable"));
  flags->addWidget(MakeAddToKva(page, Bindings(), *PrimaryLists()));
  flags->addWidget(chkDesign_);
  flags->addWidget(chkAutoEnable_);
  flags->addStretch(1);
  // Mode 1 marks a value change. Check writes only while Writable gives a record, so toggles made
  // while the editor fills its controls are not stored.
  Bindings().Check(
      chkDesign_, [](const RepairData& r) { return r.DesignWindow; },
      [](RepairData& r, bool on) { r.DesignWindow = on; }, 1);
  Bindings().Check(
      chkAutoEnable_, [](const RepairData& r) { return r.AutoEnable; },
      [](RepairData& r, bool on) { r.AutoEnable = on; }, 1);
  layout->addLayout(flags);
  lblFlagsNote_ = MakeNote(page, QStringLiteral("lblFlagsNote"));
  layout->addWidget(lblFlagsNote_);
  layout->addStretch(1);
  // Help ids on this page count up from 201; the specs page starts at 301.
  NumberHelpIds(page, 201);
  return page;
}

// Builds "Specs.". Six number rows sit in two column pairs, starting at columns 0 and 2. The
// models frame spans all four columns below them, and the tech-level frame stands on the right.
QWidget* MaintenanceEditor::BuildSpecsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QHBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* specs = MakeFrame(page, QString(), &grid);
  // With Tenths set, the build time box shows one decimal and stores the typed value times 10, so
  // typing 2.5 stores 25. The other boxes store the rounded typed value, and only if it fits their
  // field type's range.
  RecordBindings<RepairData>::NumberRule tenths;
  tenths.Tenths = true;
  AddNumberRow(grid, 0, 0, QStringLiteral("Cost:"), QStringLiteral("txtCost"), 4, kIntBox, Bindings(),
               &RepairData::Cost);
  AddNumberRow(grid, 1, 0, QStringLiteral("Build Time:"), QStringLiteral("txtBuildTime"), 7,
               kDecimalBox, Bindings(), &RepairData::BuildTime, tenths);
  AddNumberRow(grid, 2, 0, QStringLiteral("Weight:"), QStringLiteral("txtWeight"), 7, kIntBox,
               Bindings(), &RepairData::Weight);
  AddNumberRow(grid, 0, 2, QStringLiteral("Durability:"), QStringLiteral("txtDurability"), 5,
               kIntBox, Bindings(), &RepairData::BodyPts);
  AddNumberRow(grid, 1, 2, QStringLiteral("Skill Rate:"), QStringLiteral("txtSkillRate"), 5,
               kPositiveIntBox, Bindings(), &RepairData::SkillRate);
  txtRepairMisc_ = AddNumberRow(grid, 2, 2, QStringLiteral("Repair Misc:"),
                                QStringLiteral("txtRepairMisc"), 5, kIntBox, Bindings(),
                                &RepairData::RepairMisc);
  QGridLayout* models = nullptr;
  QGroupBox* modelFrame = MakeFrame(specs, QStringLiteral("Models"), &models);
  // Each AddModelRows call takes two grid rows, which is why the second one starts at row 2.
  AddModelRows(models, 0, QStringLiteral("Turret Mount GFX:"), QStringLiteral("MountGfx"), Bindings(),
               &RepairData::MountGFX, kTurretBaseGraphics, "<User specified>");
  AddModelRows(models, 2, QStringLiteral("Turret GFX:"), QStringLiteral("TurretGfx"), Bindings(),
               &RepairData::TurretGFX, kTurretMuzzleGraphics, "<User Specified>");
  grid->addWidget(modelFrame, 3, 0, 1, 4);
  // Row 4 takes the spare height, so the number rows and the models frame stay packed at the top.
  grid->setRowStretch(4, 1);
  // Stretch factor 1 gives the specs frame all extra width. The right column keeps the tech frame
  // at its natural size at the top, because of the stretch added under it.
  layout->addWidget(specs, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(MakeTechFrame(page, Bindings(), &RepairData::TechLevel));
  right->addStretch(1);
  layout->addLayout(right);
  NumberHelpIds(page, 301);
  return page;
}

}  // namespace tb::app
