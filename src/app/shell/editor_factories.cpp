// The editor windows built into the program, by module number. An editor that is added to the
// program adds its line here; modules without a line have no window yet (their module buttons
// stay disabled).

#include "shell/editor_hub.h"
#include "turrets/warheads_editor.h"
#include "turrets/weapons_editor.h"

namespace tb::app {

EditorFactory BuiltInEditorFactory(int module) {
  switch (module) {
    case kModuleWarheads:
      return [](EditorHub& hub) -> EditorWindow* { return new WarheadsEditor(hub); };
    case kModuleWeapons:
      return [](EditorHub& hub) -> EditorWindow* { return new WeaponsEditor(hub); };
    default:
      return {};
  }
}

}  // namespace tb::app
