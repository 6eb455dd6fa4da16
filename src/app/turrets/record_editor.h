#pragma once

// An editor of one record array on the frame (the sensors and the maintenance editors): the
// pair of lists, the current project record, its stock version, the bound controls of its
// pages, and the log lines of the window's own name. A window derives from it, builds its
// pages on Bindings() and overrides ChangeData to fill them.

#include <QMenuBar>
#include <QPushButton>

#include "core/session.h"
#include "data/data_set.h"
#include "turrets/editor_window.h"
#include "turrets/record_bindings.h"
#include "turrets/system_page_parts.h"

namespace tb::app {

template <class Record>
class RecordEditor : public EditorWindow {
 public:
  // What the window edits: the array of the project and the standard, the kind number its
  // changes are stamped on, and the window's name in the log ("formSensors").
  struct Edits {
    KindRecords<Record> DataSet::*Array;
    int ChangeKind;
    std::string LogName;
  };

  RecordEditor(EditorHub& hub, int indexTB, QString helpForm, QString moduleKey, Edits edits,
               QWidget* parent = nullptr)
      : EditorWindow(hub, indexTB, std::move(helpForm), std::move(moduleKey), parent),
        edits_(std::move(edits)),
        bindings_(this, {[this] { return Busy() ? nullptr : Current(); },
                         [this]() -> const Record& { return Stock(); },
                         [this](int mode) {
                           MarkChanged(Session(), Session().ProjectSet, edits_.ChangeKind, mode);
                         },
                         [this] { Refresh(); }}) {}

  // The current project record (element number, 0 when none); setting it selects it and fills
  // the pages.
  int getCurData() const { return PrimaryLists() ? PrimaryLists()->Current() : 0; }
  void SetCurData(int element) {
    if (ItemLists* lists = PrimaryLists()) lists->SetCurrent(element);
  }

  void ChangeDef() override {
    const Record* record = Current();
    if (!record) return;
    const bool wasBusy = Busy();
    SetBusy(true);
    bindings_.Colour(*record, Stock());
    SetBusy(wasBusy);
  }

  // Rebuilds the stock list (and the model pickers when the standard changed), logging
  // "<name>.LoadDef[" ... "]Default list updated".
  void LoadDefItems(bool force) override {
    const std::int32_t stamp = Session().StandardInfo.LoadStamp;
    if (!force && LastSDB == stamp && LastSDB != 0) return;
    Session().WriteLog(edits_.LogName + ".LoadDef[");
    EditorWindow::LoadDefItems(true);
    if (force || pickersBuiltFor_ != stamp || stamp == 0) RefillModelPickers(Session(), bindings_);
    pickersBuiltFor_ = stamp;
    Session().WriteLog("]Default list updated");
  }

 protected:
  Record* Current() const {
    auto& items = (Session().ProjectSet.*edits_.Array).Items;
    const int element = getCurData();
    if (element < 1 || element >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(element)];
  }
  // The stock record the current one is compared with (itself when it has none).
  virtual const Record& Stock() const {
    const int stock = PrimaryLists() ? PrimaryLists()->StockIndexOfCurrent() : 0;
    if (stock > 0) {
      return (Session().StandardSet.*edits_.Array).Items[static_cast<std::size_t>(stock)];
    }
    return *Current();
  }
  // After any stored value: the values the window works out.
  virtual void Refresh() {}

  void OnCurrentChanged(ItemLists& lists, int element) override {
    if (&lists != PrimaryLists()) return;
    MyData = element;
    ChangeData();
  }

  // File > "Begin &New Project" and the kind's own "New" entry, its export entry; Edit >
  // "Duplicate Current Item", "Re-set Current Item", "Remove Current Item".
  void BuildMenus(const QString& newCaption, const QString& exportCaption) {
    ItemLists* lists = PrimaryLists();
    BuildFileMenu({{newCaption, [lists] { lists->DeleteAll(); }}},
                  {exportCaption, [lists] { lists->Export(); }},
                  QStringLiteral("Begin &New Project"));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("Duplicate Current Item"), this,
                    [lists] { lists->DuplicateCurrent(); });
    edit->addAction(QStringLiteral("Re-set Current Item"), this,
                    [lists] { lists->ResetCurrent(); });
    edit->addAction(QStringLiteral("Remove Current Item"), this, [lists] {
      if (lists->RemoveButton()->isEnabled()) lists->RemoveCurrent();
    });
  }

  RecordBindings<Record>& Bindings() { return bindings_; }
  // Shows the current record in the bound controls (the caller keeps the editor busy).
  void FillBindings() {
    if (const Record* record = Current()) bindings_.Fill(*record);
  }
  const std::string& LogName() const { return edits_.LogName; }

 private:
  Edits edits_;
  RecordBindings<Record> bindings_;
  std::int32_t pickersBuiltFor_ = 0;
};

}  // namespace tb::app
