#pragma once

// The program-wide table of editor windows: which module is loaded, which was activated last,
// the shared busy flag, and how the main window opens, raises, hides and closes editors.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/component_kind.h"

namespace tb {
struct Session;
struct DataSet;
struct RevertedStep;
}  // namespace tb

namespace tb::app {

class EditorWindow;
class EditorHub;

// Module numbers of the windows the module bar opens (entry 0 of the table is the module
// activated last).
enum EditorModule : int {
  kModuleWeapons = 1,
  kModuleMaintenance = 2,
  kModuleSensors = 3,
  kModuleDesign = 4,
  kModuleUnits = 6,
  kModuleStructures = 7,
  kModuleWarheads = 8,
  kModuleTerrain = 9,
  kModuleResearch = 10,
  kModuleFunctions = 11,
  kModuleCompile = 12,
  kModuleWatcher = 13,
};
inline constexpr int kModuleCount = 13;

// Makes the editor window of one module (not yet initialised or shown).
using EditorFactory = std::function<EditorWindow*(EditorHub&)>;

// The editors built into the program, by module number; an empty function for modules that
// have no window yet. Each editor adds its line in editor_factories.cpp.
EditorFactory BuiltInEditorFactory(int module);
// The module whose editor edits the kind, 0 when none does (a line per kind, in the same file).
int EditorModuleOfKind(tb::ComponentKind kind);

// What changed in the project and in the stock data since the open editors last heard:
// bits by kind number (kinds that share an array are marked together).
struct KindChanges {
  std::uint32_t Project = 0;  // the project's records of the kind changed
  std::uint32_t Stock = 0;    // the stock records of the kind were rebuilt
  // What lists and pickers show of the kind's items changed: an item came, went or has
  // another ID, name, type or "Add to KVA" (in the project or the stock data).
  std::uint32_t Listing = 0;
  // Whether any of the kinds changed (in the project or in the stock data) / was listed anew.
  bool Touches(std::initializer_list<int> kinds) const;
  bool Relisted(std::initializer_list<int> kinds) const;
  bool InProject(int kind) const { return (Project >> kind) & 1u; }
  bool InStock(int kind) const { return (Stock >> kind) & 1u; }
  bool Empty() const { return Project == 0 && Stock == 0; }
};

// The main window's project commands, which the editors' File menus run.
struct ProjectCommands {
  std::function<void()> NewProject;
  std::function<void()> LoadProject;
  std::function<void()> SaveProject;
  std::function<void()> SaveProjectAs;
  std::function<void()> ExitProgram;
  std::function<void()> ImportData;
};

class EditorHub final : public QObject {
  Q_OBJECT

 public:
  explicit EditorHub(tb::Session& session, QObject* parent = nullptr);
  ~EditorHub() override;

  tb::Session& Session() const { return session_; }

  // The program-wide busy flag: set while an editor fills its controls from a record (change
  // handlers then leave the data alone) and during bulk operations.
  bool Busy() const { return busy_; }
  void SetBusy(bool busy) { busy_ = busy; }

  // Set while the program closes: editors skip their own questions.
  bool ShuttingDown = false;

  // The main window (editors place themselves below it) and its status helper.
  QWidget* MainWindow = nullptr;
  std::function<void(const std::string&)> MainStatus;
  ProjectCommands Commands;

  // The editor table.
  bool IsLoaded(int module) const;
  EditorWindow* Editor(int module) const;
  int LastActivated() const { return lastActivated_; }
  void SetLastActivated(int module) { lastActivated_ = module; }

  // Factories: the built-in ones unless replaced (tests put their own in).
  void SetFactory(int module, EditorFactory factory);
  bool HasFactory(int module) const;

  // Loads the module's window when it is not loaded, initialises and shows it; any failure in
  // these steps is ignored (nothing is opened). Returns the window or nullptr.
  EditorWindow* OpenEditor(int module);
  // Unloads the module's window (no questions while ShuttingDown).
  void CloseEditor(int module);
  void CloseEditors(std::initializer_list<int> modules);

  // The main window was minimised / restored: every loaded editor hides / shows again.
  void HideEditors();
  void ShowEditors();

  // After a load or an import: every loaded editor whose kinds have records in the set reloads
  // its lists (stock list forced), goes to its first tab and selects its first project item;
  // the warheads editor redraws when the set carries a warheads chart.
  void RefreshEditors(const tb::DataSet& set);

  // An undo or redo changed a kind: every open editor that edits it follows.
  void EditsReverted(const tb::RevertedStep& step);

  // One notification of changes drives every open editor's lists and pickers. A kind of the
  // project was marked changed, or the stock data of a kind were rebuilt: the open editors
  // hear of it (FollowProject) once the event being handled is done, with every kind changed
  // meanwhile at once.
  void ProjectKindChanged(int kindNumber);
  void StockKindChanged(tb::ComponentKind kind);
  // Records of these kinds (kind numbers) were rewritten outside their editors (the references
  // a rename changed): the editors that show them show their current items again.
  void RecordsRewritten(const std::vector<int>& kinds);
  // Delivers what is pending now instead of after the current event.
  void DeliverChanges();
  const KindChanges& PendingChanges() const { return pending_; }
  // The main window has its frame now (shown, placed by the window manager): editors the user
  // has not moved (every editor with `all`, at start-up) go right below it again.
  void PlaceEditorsBelowMain(bool all = false);
  // Where an editor placed at `corner` (its frame's top-left) goes so that it does not land
  // exactly on another open editor: 24 pixels down and to the right for each one standing there.
  QPoint FreeEditorCorner(const EditorWindow* placing, QPoint corner) const;
  // Opens the editor of a kind and shows a project item there (the "Changes" window).
  EditorWindow* OpenItem(tb::ComponentKind kind, const std::string& id);

  // Called by the editors.
  void EditorActivated(EditorWindow* editor);
  void EditorStateChanged(EditorWindow* editor);  // shown, hidden, minimised, restored
  void EditorUnloaded(EditorWindow* editor);

 signals:
  // A module's window was loaded, unloaded, shown, hidden, minimised or restored: its module
  // button is pressed while the window is shown and not minimised.
  void ModuleStateChanged(int module);

 private:
  tb::Session& session_;
  bool busy_ = false;
  int lastActivated_ = 0;
  std::array<QPointer<EditorWindow>, kModuleCount + 1> editors_{};
  std::array<EditorFactory, kModuleCount + 1> factories_{};
  std::array<bool, kModuleCount + 1> hiddenByMinimise_{};
  KindChanges pending_;
  QTimer deliver_;
  // What the project's lists of each kind showed when the editors last heard (ListingStamp).
  std::array<std::uint64_t, tb::kKindCount> listings_{};
};

}  // namespace tb::app
