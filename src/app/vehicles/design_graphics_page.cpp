// The design editor's "Graphics" page: the propulsion's design-screen model and its models on
// each chassis (one graphics entry per chassis, with a left and a right segment).

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "shell/edit_helpers.h"
#include "shell/icons.h"
#include "shell/text_codec.h"
#include "turrets/editor_boxes.h"
#include "turrets/resource_picker.h"
#include "vehicles/design_editor.h"

namespace tb::app {

namespace {

// A model picker: a list of the propulsion models and a file box, in a grid row.
std::pair<QComboBox*, QLineEdit*> PickerRow(QWidget* parent, QGridLayout* grid, int row,
                                            const QString& caption, const QString& name) {
  // Lays out one picker over two grid rows: the caption and the list share `row`, and the file box
  // sits under the list in `row + 1`, so callers step rows by two. For example, the right segment
  // passes row 3 and takes rows 3 and 4.
  auto* list = new QComboBox(parent);
  list->setObjectName(QStringLiteral("cbo") + name);
  list->setMinimumWidth(220);
  auto* box = MakeTextBox(parent, QStringLiteral("txt") + name, 63);
  grid->addWidget(MakeCaption(parent, caption), row, 0);
  grid->addWidget(list, row, 1);
  grid->addWidget(box, row + 1, 1);
  return {list, box};
}

}  // namespace

// The page has three parts: the icon frame with one picker over PropulsionData::IconGFX, the
// column with lstGfx_ and its add and remove buttons, and the entry frame with the chassis list
// and the left and right segment pickers. None of the pickers holds a record. Each reaches the
// record through its Host callbacks, so the record it works on follows Propulsion() and gfxEntry_
// at the time of the call.
QWidget* DesignEditor::BuildGraphicsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  // MakeFrame sets this pointer to the grid of the frame it makes, so every grid call after the
  // second MakeFrame goes to the entry frame.
  QGridLayout* grid = nullptr;

  QGroupBox* icon = MakeFrame(page, QString(), &grid);
  const auto [iconList, iconBox] =
      PickerRow(icon, grid, 0, QStringLiteral("Design Window Icon:"), QStringLiteral("IconGfx"));
  grid->setColumnStretch(2, 1);
  layout->addWidget(icon);
  // Shown is the record displayed. Writable gives null unless EditingPropulsion() holds, so no
  // record is offered for writing while nothing is being edited. Stock is the record used for
  // colouring.
  ResourcePicker<PropulsionData>::Host iconHost;
  iconHost.Shown = [this]() -> const PropulsionData* { return Propulsion(); };
  iconHost.Writable = [this]() -> PropulsionData* {
    return EditingPropulsion() ? Propulsion() : nullptr;
  };
  iconHost.Stock = [this]() -> const PropulsionData& { return StockPropulsion(); };
  // An icon change marks the propulsion with mode 1 and refreshes the propulsion line; the segment
  // pickers below only mark.
  iconHost.Changed = [this] {
    MarkPropulsion(1);
    RefreshPropulsionLine();
  };
  iconPicker_ = new ResourcePicker<PropulsionData>(
      this, iconList, iconBox, {{nullptr, &PropulsionData::IconGFX}}, iconHost, false, true);

  auto* entries = new QHBoxLayout;
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(
      MakeCaption(page, QStringLiteral("Propulsion GFX will appear on the following chassis:")));
  lstGfx_ = new QListWidget(page);
  lstGfx_->setObjectName(QStringLiteral("lstGfx"));
  listColumn->addWidget(lstGfx_, 1);
  auto* buttons = new QHBoxLayout;
  cmdAddGfx_ = new QPushButton(QStringLiteral("Add GFX"), page);
  cmdAddGfx_->setObjectName(QStringLiteral("cmdAddGfx"));
  cmdRemoveGfx_ = new QPushButton(QStringLiteral("Remove GFX"), page);
  cmdRemoveGfx_->setObjectName(QStringLiteral("cmdRemoveGfx"));
  buttons->addWidget(cmdAddGfx_);
  buttons->addWidget(cmdRemoveGfx_);
  buttons->addStretch(1);
  listColumn->addLayout(buttons);
  entries->addLayout(listColumn, 1);
  // RefreshGfxList clears and re-selects the list with fillingGfx_ set, so those changes of row do
  // not call back into SelectGfxEntry.
  connect(lstGfx_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!fillingGfx_) SelectGfxEntry(row);
  });
  connect(cmdAddGfx_, &QPushButton::clicked, this, &DesignEditor::AddGfxEntry);
  connect(cmdRemoveGfx_, &QPushButton::clicked, this, &DesignEditor::RemoveGfxEntry);

  QGroupBox* entry = MakeFrame(page, QString(), &grid);
  // Kept so that FillGfxEntry can hide the whole entry frame when no entry is selected.
  gfxEntryFrame_ = entry;
  cboGfxChassis_ = new QComboBox(entry);
  cboGfxChassis_->setObjectName(QStringLiteral("cboGfxChassis"));
  cboGfxChassis_->setMinimumWidth(220);
  grid->addWidget(MakeCaption(entry, QStringLiteral("Propulsion GFX For Chassis:")), 0, 0);
  grid->addWidget(cboGfxChassis_, 0, 1);
  // Qt emits activated only on a choice by the user, and RefillGfxChassisPicker also blocks the
  // list's signals while it loads.
  connect(cboGfxChassis_, &QComboBox::activated, this, &DesignEditor::ChooseGfxChassis);
  const std::pair<QString, QString> sides[] = {
      {QStringLiteral("Left Segment:"), QStringLiteral("LeftGfx")},
      {QStringLiteral("Right Segment:"), QStringLiteral("RightGfx")}};
  // Matched by index with sides: side 0 is the left segment and side 1 is the right.
  std::string PropulsionGfxData::*fields[] = {&PropulsionGfxData::LeftGFX,
                                              &PropulsionGfxData::RightGFX};
  for (int side = 0; side < 2; ++side) {
    const auto [list, box] = PickerRow(entry, grid, 1 + 2 * side, sides[side].first,
                                       sides[side].second);
    ResourcePicker<PropulsionGfxData>::Host host;
    // Gives null when there is no propulsion, when gfxEntry_ is -1 (no entry selected), or when
    // gfxEntry_ has run past the end of GfxList.
    host.Shown = [this]() -> const PropulsionGfxData* {
      PropulsionData* propulsion = Propulsion();
      if (!propulsion || gfxEntry_ < 0 ||
          gfxEntry_ >= static_cast<int>(propulsion->GfxList.size())) {
        return nullptr;
      }
      return &propulsion->GfxList[static_cast<std::size_t>(gfxEntry_)];
    };
    // Shown is captured by value because host is local to the loop. The const_cast only strips the
    // const that Shown adds, since Shown points into the non-const propulsion from Propulsion().
    // The result stays null while fillingGfx_ is set, so nothing is offered for writing while
    // FillGfxEntry loads the pickers.
    host.Writable = [this, shown = host.Shown]() -> PropulsionGfxData* {
      return EditingPropulsion() && !fillingGfx_ ? const_cast<PropulsionGfxData*>(shown())
                                                 : nullptr;
    };
    // stockGfxEntry_ is set by FillGfxEntry before it colours the pickers, so this always refers
    // to the current entry's counterpart.
    host.Stock = [this]() -> const PropulsionGfxData& { return stockGfxEntry_; };
    host.Changed = [this] { MarkPropulsion(1); };
    segmentPickers_[static_cast<std::size_t>(side)] = new ResourcePicker<PropulsionGfxData>(
        this, list, box, {{nullptr, fields[side]}}, host, false, true);
  }
  // Row 0 holds the chassis list and rows 1–4 hold the two pickers, so stretching row 5 pushes
  // them to the top of the frame.
  grid->setRowStretch(5, 1);
  entries->addWidget(entry, 1);
  layout->addLayout(entries, 1);
  NumberHelpIds(page, 901);
  return page;
}

// Gives the position in the current propulsion's GfxList, or -1 when no entry is selected.
int DesignEditor::CurRefBody() const {
  return gfxEntry_;
}

// Reads the project set through getCurProp() rather than Propulsion(). It gives an empty string
// for element 0, for an element out of range, and for a gfxEntry_ outside the list.
std::string DesignEditor::RefBodyName() const {
  const auto& items = Session().ProjectSet.Propulsion.Items;
  const int element = getCurProp();
  if (element < 1 || element >= static_cast<int>(items.size()) || gfxEntry_ < 0) return {};
  const auto& list = items[static_cast<std::size_t>(element)].GfxList;
  return gfxEntry_ < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(gfxEntry_)].BodyID
                                                   : std::string();
}

// Rebuilds the list from GfxList, showing "(New GFX)" for an entry with no BodyID. It then pulls
// gfxEntry_ back to the last entry: with two entries left and gfxEntry_ at 2, it becomes 1, and
// with none left it becomes -1. When there is no propulsion, gfxEntry_ is kept and FillGfxEntry
// hides the frame.
void DesignEditor::RefreshGfxList() {
  const PropulsionData* propulsion = Propulsion();
  fillingGfx_ = true;
  lstGfx_->clear();
  if (propulsion) {
    for (const PropulsionGfxData& entry : propulsion->GfxList) {
      lstGfx_->addItem(entry.BodyID.empty() ? QStringLiteral("(New GFX)")
                                            : FromBytes(entry.BodyID));
    }
    if (gfxEntry_ >= static_cast<int>(propulsion->GfxList.size())) {
      gfxEntry_ = static_cast<int>(propulsion->GfxList.size()) - 1;
    }
  }
  // setCurrentRow(-1) clears the selection. fillingGfx_ is still set here, so the signal from this
  // call is ignored.
  lstGfx_->setCurrentRow(gfxEntry_);
  fillingGfx_ = false;
  cmdRemoveGfx_->setEnabled(gfxEntry_ >= 0);
  FillGfxEntry();
}

// Takes the row straight from the list widget, including -1 when the list has no current row.
void DesignEditor::SelectGfxEntry(int position) {
  gfxEntry_ = position;
  cmdRemoveGfx_->setEnabled(gfxEntry_ >= 0);
  FillGfxEntry();
}

// Reloads the chassis list with signals blocked. gfxChassisIds_ runs parallel to the items, so
// item i stands for gfxChassisIds_[i]. Item 0 is "- None -" with id "0". The project chassis
// follow from position 1, since position 0 of Items is skipped. Then come the stock chassis that
// the project does not already hold.
void DesignEditor::RefillGfxChassisPicker() {
  const tb::Session& session = Session();
  const QSignalBlocker block(cboGfxChassis_);
  cboGfxChassis_->clear();
  gfxChassisIds_.clear();
  auto add = [&](const ChassisData& chassis, const std::string& text) {
    cboGfxChassis_->addItem(IconSet::Shared().Component(IconIndex(
                                session.Master.Icons, KindNumber(ComponentKind::Chassis),
                                chassis.Size, 0, 0)),
                            FromBytes(text));
    gfxChassisIds_.push_back(chassis.ID);
  };
  cboGfxChassis_->addItem(QStringLiteral("- None -"));
  gfxChassisIds_.push_back("0");
  const auto& own = session.ProjectSet.Chassis.Items;
  for (std::size_t i = 1; i < own.size(); ++i) add(own[i], ProjectDisplayName(own[i].Name));
  const auto& stock = session.StandardSet.Chassis.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    // A stock chassis whose id the project also holds was already listed above under its project
    // name, so it is not listed twice.
    if (FindById(session.ProjectSet, ComponentKind::Chassis, stock[i].ID) >= 0) continue;
    add(stock[i], StockDisplayName(session, stock[i].Name));
  }
}

// Hides the entry frame when no valid entry is selected. Otherwise it selects the chassis item
// whose id equals BodyID; if several match, the last one wins. When none matches,
// setCurrentIndex(-1) leaves the list blank, as for a new entry whose BodyID is empty.
void DesignEditor::FillGfxEntry() {
  const PropulsionData* propulsion = Propulsion();
  const bool shown = propulsion && gfxEntry_ >= 0 &&
                     gfxEntry_ < static_cast<int>(propulsion->GfxList.size());
  gfxEntryFrame_->setVisible(shown);
  if (!shown) return;
  const PropulsionGfxData& entry = propulsion->GfxList[static_cast<std::size_t>(gfxEntry_)];
  fillingGfx_ = true;
  RefillGfxChassisPicker();
  int chosen = -1;
  for (std::size_t i = 0; i < gfxChassisIds_.size(); ++i) {
    if (gfxChassisIds_[i] == entry.BodyID) chosen = static_cast<int>(i);
  }
  cboGfxChassis_->setCurrentIndex(chosen);
  // The stock propulsion's entry for the same chassis; a missing one counts as no models.
  const PropulsionData& stock = StockPropulsion();
  const int stockEntry = FindGfxEntry(stock, entry.BodyID);
  // When the stock propulsion has no entry for this chassis, the fallback keeps the BodyID and
  // puts 0 and "0" in the other fields, so both segments are coloured against "0".
  stockGfxEntry_ = stockEntry >= 0 ? stock.GfxList[static_cast<std::size_t>(stockEntry)]
                                   : PropulsionGfxData{entry.BodyID, 0, "0", "0"};
  // fillingGfx_ is still set, so Writable gives null while each segment picker is filled and then
  // coloured against stockGfxEntry_.
  for (ResourcePicker<PropulsionGfxData>* picker : segmentPickers_) {
    picker->Fill(entry);
    picker->Colour(entry, stockGfxEntry_);
  }
  fillingGfx_ = false;
}

// Appends a blank entry and selects it as the last one. The SeparateStep on the session history is
// held across the change, the marking and the refresh.
void DesignEditor::AddGfxEntry() {
  PropulsionData* propulsion = Propulsion();
  if (!propulsion || !EditingPropulsion()) return;
  const SeparateStep step(Session().History);
  propulsion->GfxList.push_back({"", 0, "0", "0"});
  gfxEntry_ = static_cast<int>(propulsion->GfxList.size()) - 1;
  MarkPropulsion(1);
  RefreshGfxList();
}

// Asks first, and any answer but Yes leaves the list as it was. After the erase, gfxEntry_ is left
// unchanged: it either picks the entry that moved up into its place or, if the last entry was
// removed, is pulled back by RefreshGfxList.
void DesignEditor::RemoveGfxEntry() {
  PropulsionData* propulsion = Propulsion();
  if (!propulsion || gfxEntry_ < 0 || gfxEntry_ >= static_cast<int>(propulsion->GfxList.size())) {
    return;
  }
  Message question;
  question.Text = "Remove this GFX from the propulsion?";
  question.Buttons = MessageButtons::YesNo;
  if (Session().Ui.ShowMessage(question) != Answer::Yes) return;
  const SeparateStep step(Session().History);
  propulsion->GfxList.erase(propulsion->GfxList.begin() + gfxEntry_);
  MarkPropulsion(1);
  RefreshGfxList();
}

// The index maps into gfxChassisIds_, so choosing "- None -" writes "0". The refresh relists the
// entries so the row shows the new BodyID. Nothing here checks whether another entry already uses
// the same chassis.
void DesignEditor::ChooseGfxChassis(int index) {
  PropulsionData* propulsion = Propulsion();
  if (fillingGfx_ || !propulsion || !EditingPropulsion() || index < 0 ||
      index >= static_cast<int>(gfxChassisIds_.size()) || gfxEntry_ < 0 ||
      gfxEntry_ >= static_cast<int>(propulsion->GfxList.size())) {
    return;
  }
  const SeparateStep step(Session().History);
  propulsion->GfxList[static_cast<std::size_t>(gfxEntry_)].BodyID =
      gfxChassisIds_[static_cast<std::size_t>(index)];
  MarkPropulsion(1);
  RefreshGfxList();
}

}  // namespace tb::app
