/*
 * Owns at most one editor window per module number. Each is created on first open through a
 * factory table filled from the built-in factories, and session events are forwarded to every
 * initialized editor. Project and stock kind changes collect as bitmasks in pending_ and go out
 * together from a zero-interval single-shot timer, so changes posted in one pass of the event loop
 * reach editors once. Delivery also marks the kinds whose listing stamp moved. Editors report
 * activation, state changes and unloading back here, and the hub emits ModuleStateChanged.
 */
#include "shell/editor_hub.h"

#include <algorithm>

#include "core/session.h"
#include "data/component_kind.h"
#include "data/edit_history.h"
#include "data/record_editing.h"
#include "turrets/editor_window.h"

namespace tb::app {

namespace {

// The bits of every kind that shares the kind's records (sensor and ECM, construction and repair).
std::uint32_t KindBits(int kindNumber) {
  // StorageKind 0 means the kind stands alone and gets only its own bit, and only if its number is
  // from 1 to kKindCount - 1. Otherwise every kind with the same storage kind gets a bit; if kinds
  // 3 and 4 both had storage 3, either would give 24.
  const int storage = StorageKind(kindNumber);
  if (storage == 0) return kindNumber > 0 && kindNumber < kKindCount ? 1u << kindNumber : 0u;
  std::uint32_t bits = 0;
  for (int kind = 1; kind < kKindCount; ++kind) {
    if (StorageKind(kind) == storage) bits |= 1u << kind;
  }
  return bits;
}

}  // namespace

bool KindChanges::Touches(std::initializer_list<int> kinds) const {
  for (int kind : kinds) {
    if (InProject(kind) || InStock(kind)) return true;
  }
  return false;
}

bool KindChanges::Relisted(std::initializer_list<int> kinds) const {
  for (int kind : kinds) {
    // A Listing bit means that kind's list of items has to be built again, not just its values.
    if ((Listing >> kind) & 1u) return true;
  }
  return false;
}

EditorHub::EditorHub(tb::Session& session, QObject* parent) : QObject(parent), session_(session) {
  // Module numbers run from 1 to kModuleCount, and slot 0 stays unused.
  for (int module = 1; module <= kModuleCount; ++module) {
    factories_[static_cast<std::size_t>(module)] = BuiltInEditorFactory(module);
  }
  // A zero-interval single-shot timer fires when the event loop next runs, batching every change
  // posted before then.
  deliver_.setSingleShot(true);
  deliver_.setInterval(0);
  connect(&deliver_, &QTimer::timeout, this, &EditorHub::DeliverChanges);
}

EditorHub::~EditorHub() {
  // The flag is set before the editors are deleted, so it already reads true while they are being
  // destroyed.
  ShuttingDown = true;
  // Slots that are already null are skipped, since deleting null does nothing.
  for (auto& editor : editors_) delete editor.data();
}

bool EditorHub::IsLoaded(int module) const {
  return Editor(module) != nullptr;
}

EditorWindow* EditorHub::Editor(int module) const {
  if (module < 1 || module > kModuleCount) return nullptr;
  return editors_[static_cast<std::size_t>(module)].data();
}

void EditorHub::SetFactory(int module, EditorFactory factory) {
  if (module < 1 || module > kModuleCount) return;
  factories_[static_cast<std::size_t>(module)] = std::move(factory);
}

bool EditorHub::HasFactory(int module) const {
  return module >= 1 && module <= kModuleCount &&
         static_cast<bool>(factories_[static_cast<std::size_t>(module)]);
}

EditorWindow* EditorHub::OpenEditor(int module) {
  if (!HasFactory(module)) return nullptr;
  EditorWindow* editor = Editor(module);
  // Creates the editor on first open, then initializes, shows and raises it on every open. If any
  // step throws, the exception is swallowed and whatever the slot holds, possibly null, is
  // returned without ModuleStateChanged.
  try {
    if (!editor) {
      editor = factories_[static_cast<std::size_t>(module)](*this);
      // A factory that returns null leaves the slot empty.
      if (!editor) return nullptr;
      editors_[static_cast<std::size_t>(module)] = editor;
    }
    editor->Initialize();
    editor->showNormal();
    editor->raise();
    editor->activateWindow();
  } catch (...) {
    return Editor(module);
  }
  emit ModuleStateChanged(module);
  return editor;
}

void EditorHub::CloseEditor(int module) {
  EditorWindow* editor = Editor(module);
  if (!editor) return;
  // The slot is not cleared here; EditorUnloaded clears it.
  editor->close();
}

void EditorHub::CloseEditors(std::initializer_list<int> modules) {
  for (int module : modules) CloseEditor(module);
}

void EditorHub::HideEditors() {
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    // Remembers which editors were visible, so ShowEditors brings back only those.
    hiddenByMinimise_[static_cast<std::size_t>(module)] = editor && editor->isVisible();
    if (hiddenByMinimise_[static_cast<std::size_t>(module)]) editor->hide();
  }
}

void EditorHub::ShowEditors() {
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    if (editor && hiddenByMinimise_[static_cast<std::size_t>(module)]) editor->show();
    // Each flag is reset after its show.
    hiddenByMinimise_[static_cast<std::size_t>(module)] = false;
  }
}

void EditorHub::RefreshEditors(const tb::DataSet& set) {
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    // Only editors that are already initialized and show data of `set` are refreshed.
    if (editor && editor->Initialized() && editor->ShowsDataOf(set)) editor->RefreshFrom(set);
  }
}

void EditorHub::EditsReverted(const tb::RevertedStep& step) {
  // An undo or redo step reaches every initialized editor with at least one undo kind of the same
  // StorageKind as the step's kind.
  const int storage = StorageKind(step.Kind);
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    if (!editor || !editor->Initialized()) continue;
    const auto& kinds = editor->UndoKinds();
    if (std::any_of(kinds.begin(), kinds.end(),
                    [storage](int kind) { return StorageKind(kind) == storage; })) {
      editor->AfterRevert(step);
    }
  }
}

void EditorHub::ProjectKindChanged(int kindNumber) {
  // Bits pile up until delivery; a kind number outside the range adds no bits and starts nothing.
  pending_.Project |= KindBits(kindNumber);
  if (!pending_.Empty()) deliver_.start();
}

void EditorHub::StockKindChanged(tb::ComponentKind kind) {
  pending_.Stock |= KindBits(KindNumber(kind));
  if (!pending_.Empty()) deliver_.start();
}

void EditorHub::DeliverChanges() {
  // The pending set is taken and cleared first, so changes posted during delivery start a new
  // round. Listing starts as the stock changes.
  deliver_.stop();
  KindChanges changes = pending_;
  pending_ = {};
  if (changes.Empty()) return;
  changes.Listing = changes.Stock;
  for (int kind = 1; kind < kKindCount; ++kind) {
    // Only kinds that are their own storage kind are checked here, and a moved stamp adds the bits
    // of every kind that shares the array.
    if (!changes.InProject(kind) || StorageKind(kind) != kind) continue;  // once per array
    const std::uint64_t stamp = ListingStamp(session_.ProjectSet, static_cast<ComponentKind>(kind));
    // Stamps are kept per kind between deliveries, so an unchanged listing adds no Listing bits
    // even when records changed.
    if (listings_[static_cast<std::size_t>(kind)] == stamp) continue;
    listings_[static_cast<std::size_t>(kind)] = stamp;
    changes.Listing |= KindBits(kind);
  }
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    if (editor && editor->Initialized()) editor->FollowProject(changes);
  }
}

void EditorHub::RecordsRewritten(const std::vector<int>& kinds) {
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    if (editor && editor->Initialized()) editor->ShowAgain(kinds);
  }
}

void EditorHub::PlaceEditorsBelowMain(bool all) {
  for (int module = 1; module <= kModuleCount; ++module) {
    EditorWindow* editor = Editor(module);
    // With `all` false, only editors that still stand where they were placed are moved.
    if (editor && editor->Initialized() && (all || editor->StandsWherePlaced())) {
      editor->PlaceBelowMainWindow();
    }
  }
}

QPoint EditorHub::FreeEditorCorner(const EditorWindow* placing, QPoint corner) const {
  constexpr QPoint kStep(24, 24);
  // The corner steps by (24, 24) while another editor stands there, at most kModuleCount times.
  // For example, editors at (100,100) and (124,124) move a start of (100,100) to (148,148).
  for (int round = 0; round < kModuleCount; ++round) {
    bool taken = false;
    for (int module = 1; module <= kModuleCount && !taken; ++module) {
      const EditorWindow* other = Editor(module);
      taken = other && other != placing && other->StandsAt(corner);
    }
    if (!taken) break;
    corner += kStep;
  }
  return corner;
}

EditorWindow* EditorHub::OpenItem(tb::ComponentKind kind, const std::string& id) {
  // Gives null without opening anything when the kind has no module, or when the open fails;
  // otherwise the editor, created if needed, is asked to show the item.
  const int module = EditorModuleOfKind(kind);
  if (module == 0) return nullptr;
  EditorWindow* editor = OpenEditor(module);
  if (editor) editor->ShowItem(kind, id);
  return editor;
}

void EditorHub::EditorActivated(EditorWindow* editor) {
  // Only the module number is recorded; nothing is emitted.
  if (editor) lastActivated_ = editor->IndexTB;
}

void EditorHub::EditorStateChanged(EditorWindow* editor) {
  if (editor) emit ModuleStateChanged(editor->IndexTB);
}

void EditorHub::EditorUnloaded(EditorWindow* editor) {
  if (!editor) return;
  const int module = editor->IndexTB;
  // The slot is cleared only while it still holds this editor, so a report from an editor already
  // replaced leaves the new one in place.
  if (Editor(module) == editor) editors_[static_cast<std::size_t>(module)] = nullptr;
  emit ModuleStateChanged(module);
}

}  // namespace tb::app
