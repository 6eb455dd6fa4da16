// The feature page of the structures editor: every field of the current feature.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/edit_helpers.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/system_page_parts.h"
#include "vehicles/structure_words.h"
#include "vehicles/structures_editor.h"

namespace tb::app {

// Builds the feature page from three frames: identity, specs with flags, and model. Every field
// goes through featureBindings_; id and name are also attached to the feature lists.
QWidget* StructuresEditor::BuildFeatureEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity = MakeFrame(page, QString(), &grid);
  QLineEdit* id = MakeTextBox(identity, QStringLiteral("txtFeatureId"), 63);
  QLineEdit* name = MakeTextBox(identity, QStringLiteral("txtFeatureName"), 63);
  FeatureLists()->AttachIdBox(id);
  FeatureLists()->AttachNameBox(name);
  connect(id, &QLineEdit::editingFinished, this, [this] {
    // When the id box is left outside a fill, ChangeFeatureData(0) refills the page from the
    // current feature.
    if (!Busy()) ChangeFeatureData(0);
  });
  auto* type = new QComboBox(identity);
  type->setObjectName(QStringLiteral("cboFeatureType"));
  // Items are in type order, so a combo index is the Type value.
  for (int value = 0; value < kFeatureTypes; ++value) {
    type->addItem(FromBytes(std::string(FeatureTypeListText(value))));
  }
  grid->addWidget(MakeCaption(identity, QStringLiteral("Feature ID:")), 0, 0);
  grid->addWidget(id, 0, 1);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Feature Name:")), 1, 0);
  grid->addWidget(name, 1, 1);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Feature Type:")), 2, 0);
  grid->addWidget(type, 2, 1, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  layout->addWidget(identity);
  // The boxes are captured by pointer because id and name are locals of this function.
  featureBindings_.Add({[id, name](const FeatureData& feature) {
                          id->setText(FromBytes(feature.ID));
                          name->setText(FromBytes(feature.Name));
                        },
                        [](const FeatureData&, const FeatureData&) {}});
  // Refreshes the list's current row after a change of type.
  featureBindings_.Combo(
      type, [](const FeatureData& f) { return static_cast<int>(f.Type); },
      [](FeatureData& f, int value) { f.Type = static_cast<std::int16_t>(value); }, 2,
      [this] { FeatureLists()->RefreshCurrentRow(); });

  auto* row = new QHBoxLayout;
  QGridLayout* specs = nullptr;
  QGroupBox* specsFrame = MakeFrame(page, QStringLiteral("Specs."), &specs);
  // Width and Length go in column 0, and Armor and Durability in column 2. The stretch on column 4
  // keeps them to the left, and the stretch on row 2 keeps them at the top.
  AddNumberRow(specs, 0, 0, QStringLiteral("Width (sq):"), QStringLiteral("txtFeatureWidth"), 1,
               kPositiveIntBox, featureBindings_, &FeatureData::Width);
  AddNumberRow(specs, 1, 0, QStringLiteral("Length (sq):"), QStringLiteral("txtFeatureLength"), 1,
               kPositiveIntBox, featureBindings_, &FeatureData::Length);
  AddNumberRow(specs, 0, 2, QStringLiteral("Armor:"), QStringLiteral("txtFeatureArmor"), 5,
               kPositiveIntBox, featureBindings_, &FeatureData::Armor);
  AddNumberRow(specs, 1, 2, QStringLiteral("Durability:"), QStringLiteral("txtFeatureBodyPts"), 5,
               kPositiveIntBox, featureBindings_, &FeatureData::BodyPts);
  specs->setColumnStretch(4, 1);
  specs->setRowStretch(2, 1);
  row->addWidget(specsFrame, 1);

  QGridLayout* flagsGrid = nullptr;
  QGroupBox* flags = MakeFrame(page, QStringLiteral("Flags"), &flagsGrid);
  struct Flag {
    const char* Caption;
    const char* Name;
    bool FeatureData::*Field;
  };
  const Flag boxes[] = {{"Indestructible", "chkIndestructible", &FeatureData::Indestructible},
                        {"Obstacle", "chkObstacle", &FeatureData::Obstacle},
                        {"Misc.", "chkMiscFlag", &FeatureData::MiscFlag}};
  int line = 0;
  for (const Flag& flag : boxes) {
    auto* check = new QCheckBox(QLatin1String(flag.Caption), flags);
    check->setObjectName(QLatin1String(flag.Name));
    flagsGrid->addWidget(check, line++, 0);
    // The member pointer is copied so the lambdas capture it by value; they outlive the boxes
    // array and the loop variable.
    const auto field = flag.Field;
    featureBindings_.Check(
        check, [field](const FeatureData& f) { return f.*field; },
        [field](FeatureData& f, bool on) { f.*field = on; }, 2);
  }
  QCheckBox* addToKva = MakeAddToKva(flags, featureBindings_, *FeatureLists());
  addToKva->setObjectName(QStringLiteral("chkFeatureAddToKva"));
  // line is 3 after the loop, so "Add to KVA" goes below the three flags.
  flagsGrid->addWidget(addToKva, line, 0);
  row->addWidget(flags);
  layout->addLayout(row);

  QGridLayout* models = nullptr;
  QGroupBox* modelFrame = MakeFrame(page, QStringLiteral("Model"), &models);
  // The picker gets its entries later, from RefillModelPickers.
  appearancePicker_ = AddModelRows(models, 0, QStringLiteral("Appearance:"),
                                   QStringLiteral("FeatureGfx"), featureBindings_,
                                   &FeatureData::FeatureGFX, kFeatureGraphics, "<User specified>");
  layout->addWidget(modelFrame);
  layout->addStretch(1);
  NumberHelpIds(page, 601);
  return page;
}

}  // namespace tb::app
