// The editor windows built into the program, by module number. An editor that is added to the
// program adds its line here; modules without a line have no window yet (their module buttons
// stay disabled).

#include "compiler/compile_wizard.h"
#include "data/component_kind.h"
#include "research/functions_editor.h"
#include "research/research_editor.h"
#include "shell/editor_hub.h"
#include "shell/file_watcher.h"
#include "turrets/maintenance_editor.h"
#include "turrets/sensors_editor.h"
#include "turrets/warheads_editor.h"
#include "turrets/weapons_editor.h"
#include "vehicles/design_editor.h"
#include "vehicles/structures_editor.h"
#include "vehicles/terrain_editor.h"
#include "vehicles/units_editor.h"

namespace tb::app {

// Each built-in module gets a lambda that creates a new editor, and the hub keeps and later
// deletes the result. Any other module number gives an empty std::function, which HasFactory
// reports as no factory.
EditorFactory BuiltInEditorFactory(int module) {
  switch (module) {
    case kModuleWarheads:
      return [](EditorHub& hub) -> EditorWindow* { return new WarheadsEditor(hub); };
    case kModuleWeapons:
      return [](EditorHub& hub) -> EditorWindow* { return new WeaponsEditor(hub); };
    case kModuleMaintenance:
      return [](EditorHub& hub) -> EditorWindow* { return new MaintenanceEditor(hub); };
    case kModuleSensors:
      return [](EditorHub& hub) -> EditorWindow* { return new SensorsEditor(hub); };
    case kModuleDesign:
      return [](EditorHub& hub) -> EditorWindow* { return new DesignEditor(hub); };
    case kModuleStructures:
      return [](EditorHub& hub) -> EditorWindow* { return new StructuresEditor(hub); };
    case kModuleTerrain:
      return [](EditorHub& hub) -> EditorWindow* { return new TerrainEditor(hub); };
    case kModuleUnits:
      return [](EditorHub& hub) -> EditorWindow* { return new UnitsEditor(hub); };
    case kModuleResearch:
      return [](EditorHub& hub) -> EditorWindow* { return new ResearchEditor(hub); };
    case kModuleFunctions:
      return [](EditorHub& hub) -> EditorWindow* { return new FunctionsEditor(hub); };
    case kModuleCompile:
      return [](EditorHub& hub) -> EditorWindow* { return new CompileWizard(hub); };
    case kModuleWatcher:
      return [](EditorHub& hub) -> EditorWindow* { return new FileWatcher(hub); };
    // Modules without a case here stay without a window until a factory is set for them.
    default:
      return {};
  }
}

// Maps a component kind to the module whose editor shows it. Kinds that share an editor map to the
// same module; for example, Sensor and Ecm both map to the sensors editor.
int EditorModuleOfKind(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Weapon:
    case ComponentKind::Commander:
      return kModuleWeapons;
    case ComponentKind::Sensor:
    case ComponentKind::Ecm:
      return kModuleSensors;
    case ComponentKind::Construct:
    case ComponentKind::Repair:
      return kModuleMaintenance;
    case ComponentKind::Warheads:
      return kModuleWarheads;
    case ComponentKind::Chassis:
    case ComponentKind::Propulsion:
      return kModuleDesign;
    case ComponentKind::Structure:
    case ComponentKind::Feature:
      return kModuleStructures;
    case ComponentKind::Terrain:
      return kModuleTerrain;
    case ComponentKind::Template:
      return kModuleUnits;
    case ComponentKind::Topic:
    case ComponentKind::Message:
      return kModuleResearch;
    case ComponentKind::Function:
      return kModuleFunctions;
    // Any other kind gives 0, which OpenItem treats as having no editor.
    default:
      return 0;
  }
}

}  // namespace tb::app
