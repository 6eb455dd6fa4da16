/*
 * Builds the functions editor on the shared RecordEditor: one stock/project list pair, a list tab,
 * an edit page, and File and Edit menus, all driven by the list spec below. The edit page binds an
 * ID box and a type combo to the current project function. It also hosts a FunctionGrid whose Host
 * callbacks read the current and stock records and write parameters through Bindings().Editable(),
 * reporting each write as a change. StockFunction looks up the standard record with the same ID.
 * ChangeData and OnTypeChosen both refill colouring and then close the grid's open row, so the
 * grid never stays on parameters of a different record or type.
 */
#include "research/functions_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "research/function_grid.h"
#include "research/function_types.h"
#include "shell/editor_hub.h"
#include "turrets/editor_boxes.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

namespace {

// This kind number goes to RecordEditor together with DataSet::Functions and the log name.
constexpr int kFunctionsKind = 15;
constexpr int kMinimumHeight = 344;  // 5160 twips

KindListSpec FunctionListSpec() {
  KindListSpec spec = ListSpecOf(ComponentKind::Function);
  // Status texts carry a number and a bar before the message. Parameters refused in the grid use
  // the same "4|" form.
  spec.TypeDigits = 2;
  spec.StockListCaption = QStringLiteral("Default Functions:");
  spec.ProjectCaption = QStringLiteral("Custom Functions:");
  spec.NameMarkMode = 2;
  spec.LogName = "formFuncs";
  spec.AddCaption = QStringLiteral("<- Add Func");
  spec.RemoveCaption = QStringLiteral("Remove Func ->");
  spec.AlreadyUsedQuestion =
      "This function type already exists in your mod.  Do you want to re-set it to its default "
      "values?";
  spec.AlreadyUsedIcon = MessageIcon::Question;
  // Replacing and adding show empty status texts.
  spec.ReplacingStatus = "";
  spec.AddingStatus = "";
  spec.RemoveQuestion = "Remove this function type from your mod?";
  spec.RemoveIcon = MessageIcon::Question;
  spec.NoDefaultText = "This function type has no default data to reset to.";
  spec.ResetQuestion = "Re-set this function type to its default values?";
  spec.DeleteAllQuestion =
      "Delete all customized function data?  (Other data in this project will remain intact)";
  spec.DeletedAllStatus = "1|Deleted all custom function data";
  spec.NewCaption = QStringLiteral("New Function");
  // A new function gets the same text as both its ID and its name.
  spec.NewId = "Upg-New";
  spec.NewName = "Upg-New";
  spec.DuplicateFullStatus = "5|Cannot add any more functions or upgrades to this project";
  spec.DefaultEntryError = "4|Internal error:  Could not load default entry for %1";
  spec.ListEntryError = "4|Internal error:  Could not load list entry for %1";
  spec.ListErrorsAsStatus = true;
  spec.ExportedStatus = "1|Exported function data to disk";
  return spec;
}

}  // namespace

FunctionsEditor::FunctionsEditor(EditorHub& hub, QWidget* parent)
    : RecordEditor(hub, kModuleFunctions, QStringLiteral("formFuncs"), QStringLiteral("Funcs"),
                   {&DataSet::Functions, kFunctionsKind, "formFuncs"}, parent) {
  setWindowTitle(QStringLiteral("Functions Editor"));
}

FunctionsEditor::~FunctionsEditor() = default;

void FunctionsEditor::Build() {
  ItemLists* lists = AddListPair(FunctionListSpec());
  AddListTab(QStringLiteral("Function Types"), lists, 21);
  AddEditTab(QStringLiteral("Edit"), BuildEditPage(), lists, 22);
  // "Begin New Functions" deletes only the function data of the project. The third argument is the
  // caption of the whole-project entry.
  BuildFileMenu({{QStringLiteral("Begin New Functions"), [lists] { lists->DeleteAll(); }}},
                {QStringLiteral("&Export Functions..."), [lists] { lists->Export(); }},
                QStringLiteral("Begin New Project"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(QStringLiteral("Duplicate This Function"), this,
                  [lists] { lists->DuplicateCurrent(); });
  edit->addAction(QStringLiteral("Reset To Defaults"), this, [lists] { lists->ResetCurrent(); });
  SetMinimumWindowHeight(kMinimumHeight);
  resize(720, 420);
}

QWidget* FunctionsEditor::BuildEditPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  QGridLayout* grid = nullptr;
  QGroupBox* identity = MakeFrame(page, QString(), &grid);
  QLineEdit* id = MakeTextBox(identity, QStringLiteral("txtFuncID"), 63);
  PrimaryLists()->AttachIdBox(id);
  grid->addWidget(MakeCaption(identity, QStringLiteral("Function ID:")), 0, 0);
  grid->addWidget(id, 0, 1);
  grid->addWidget(MakeAddToKva(identity, Bindings(), *PrimaryLists()), 0, 2);
  cboType_ = new QComboBox(identity);
  cboType_->setObjectName(QStringLiteral("cboType"));
  // The combo lists types in FunctionTypes() order, so position p stands for type p + 1.
  // ChangeData and OnTypeChosen both rely on that offset.
  for (const FunctionTypeInfo& type : FunctionTypes()) {
    cboType_->addItem(FromBytes(std::string(type.Name)));
  }
  grid->addWidget(MakeCaption(identity, QStringLiteral("Function Type:")), 1, 0);
  grid->addWidget(cboType_, 1, 1);
  grid->setColumnStretch(1, 1);
  // The first callback fills the ID box. The second recolours against stock: the combo is coloured
  // by whether the type matches the stock type, and its default tag names the stock record's type.
  Bindings().Add({[id](const FunctionData& f) { id->setText(FromBytes(f.ID)); },
                  [this](const FunctionData& f, const FunctionData& stock) {
                    PrimaryLists()->ColourIdAndName();
                    ColourAgainstStock(cboType_, f.Type == stock.Type);
                    const FunctionTypeInfo* type = FindFunctionType(stock.Type);
                    SetDefTag(cboType_, type ? FromBytes(std::string(type->Name)) : QString());
                  }});
  connect(cboType_, &QComboBox::activated, this, &FunctionsEditor::OnTypeChosen);
  layout->addWidget(identity);

  QGridLayout* paramsGrid = nullptr;
  QGroupBox* params = MakeFrame(page, QStringLiteral("Parameters:"), &paramsGrid);
  FunctionGrid::Host host;
  host.Current = [this]() -> const FunctionData* { return Current(); };
  host.Stock = [this] { return StockFunction(); };
  // Nothing is stored when Editable() yields no record or when the index is outside Params.
  // Otherwise the value is written and reported as a change with mode 1, and the grid recolours
  // only on true.
  host.Store = [this](int index, const std::string& value) {
    FunctionData* function = Bindings().Editable();
    if (!function || index < 0 || index >= static_cast<int>(function->Params.size())) {
      return false;
    }
    function->Params[static_cast<std::size_t>(index)] = value;
    Bindings().Changed(1);
    return true;
  };
  // Refusal reasons appear as level-4 status texts.
  host.Refused = [this](const std::string& why) { SetStatus("4|" + why); };
  grid_ = new FunctionGrid(std::move(host), params);
  paramsGrid->addWidget(grid_, 0, 0);
  paramsGrid->setRowStretch(1, 1);
  layout->addWidget(params, 1);
  return page;
}

const FunctionData* FunctionsEditor::StockFunction() const {
  const FunctionData* function = Current();
  const int stock =
      function ? FindById(Session().StandardSet, ComponentKind::Function, function->ID) : -1;
  // Any index below 1 counts as no stock record, so both a failed lookup and slot 0 give nullptr.
  if (stock < 1) return nullptr;
  return &Session().StandardSet.Functions.Items[static_cast<std::size_t>(stock)];
}

const FunctionData& FunctionsEditor::Stock() const {
  const FunctionData* stock = StockFunction();
  // With no stock record, the current function serves as its own stock, so nothing colours as
  // changed. A current function is therefore needed here.
  return stock ? *stock : *Current();
}

bool FunctionsEditor::CurrentHasStock() const {
  return StockFunction() != nullptr;
}

void FunctionsEditor::ChangeData() {
  const FunctionData* function = Current();
  if (!function) return;
  // Busy is saved and restored rather than cleared, so a call made inside another busy section
  // leaves it raised.
  const bool wasBusy = Busy();
  SetBusy(true);
  FillBindings();
  {
    // Signals are blocked so that loading the combo does not look like a user choosing a type.
    const QSignalBlocker block(cboType_);
    // Types count from 1 and positions from 0, so type 3 shows at position 2.
    cboType_->setCurrentIndex(function->Type - 1);
  }
  ChangeDef();
  // The new record may have other parameters, so any open editor is closed.
  grid_->ClearRow();
  SetBusy(wasBusy);
}

// A new type starts with every parameter "0", or the stock function's values when it is the
// stock function's type.
void FunctionsEditor::OnTypeChosen(int position) {
  FunctionData* function = Bindings().Editable();
  if (!function || position < 0) return;
  // Position 0 becomes type 1.
  function->Type = static_cast<std::int16_t>(position + 1);
  InitFunctionParams(*function);
  // The stock values are applied after the reset, so they replace the zeros only when the stock
  // record has the chosen type.
  if (const FunctionData* stock = StockFunction(); stock && stock->Type == function->Type) {
    function->Params = stock->Params;
    function->Signature = stock->Signature;
  }
  // The list's current row is refreshed once the change has been recorded.
  Bindings().Changed(1, [this] { PrimaryLists()->RefreshCurrentRow(); });
  ChangeDef();
  // Parameters of the old type may not exist in the new one, so the open editor is closed.
  grid_->ClearRow();
}

}  // namespace tb::app
