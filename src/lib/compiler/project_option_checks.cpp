/*
 * Turns faults in the project's archive options into report messages. CheckModelLinks maps each
 * ModelLinkFault to message 39 with its own Flags1. Only a faultless entry is looked up in the
 * build folder. CheckArchiveSettings checks the archive file name, then the internal names, then
 * the required archives of the standard data and of the project, then the priority.
 */
#include "compiler/project_option_checks.h"

#include <algorithm>
#include <string>

#include "compiler/archive_priority.h"
#include "compiler/archive_settings.h"
#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "compiler/model_links.h"
#include "core/numbers.h"
#include "core/session.h"

namespace tb {

namespace {

// `whose` becomes Flags1 and tells which list the archive came from; one archive can get both
// errors.
void CheckRequiredArchives(const std::vector<CorequisiteArchive>& archives, std::int32_t whose,
                           CompileReport& report) {
  for (const CorequisiteArchive& archive : archives) {
    if (!IsValidInternalName(archive.InternalName)) {
      AddError(report, MakeMessage(kMsgInvalidInternalName, archive.InternalName,
                                   archive.ArchiveFile, whose));
    }
    // A negative priority marks an archive that is not a mod; the priority itself goes in Flags1.
    if (archive.Priority < 0) {
      AddError(report, MakeMessage(kMsgNotModArchive, archive.ArchiveFile, archive.InternalName,
                                   archive.Priority));
    }
  }
}

}  // namespace

void CheckModelLinks(Session& session, CompileReport& report) {
  for (const std::string& link : session.ProjectSet.ModelLinks) {
    switch (ModelLinkFaultOf(link)) {
      case ModelLinkFault::WildcardFolder:
        AddWarning(report, MakeMessage(kMsgInvalidModelFileSpec, link, {}, 0));
        break;
      case ModelLinkFault::NotModelFile:
        AddWarning(report, MakeMessage(kMsgInvalidModelFileSpec, link, {}, 1));
        break;
      case ModelLinkFault::Unusable:
        // The resource list cannot carry it: the compile would leave the models out.
        AddError(report, MakeMessage(kMsgInvalidModelFileSpec, link, {}, 2));
        break;
      case ModelLinkFault::None:
        // Only faultless entries are looked up, so each entry gets at most one message.
        if (ModelFilesOf(BuildFolder(session), link).empty()) {
          AddWarning(report, MakeMessage(kMsgModelFilesNotFound, link));
        }
        break;
    }
  }
}

void CheckArchiveSettings(Session& session, CompileReport& report) {
  const DataSet& project = session.ProjectSet;
  if (!IsValidArchiveFileName(project.ArchiveFile)) {
    AddError(report, MakeMessage(kMsgInvalidArchiveFile, project.ArchiveFile));
  } else if (IsReservedArchiveName(project.ArchiveFile)) {
    AddError(report, MakeMessage(kMsgReservedArchiveFile, project.ArchiveFile));
  }
  if (!IsValidInternalName(project.InternalName)) {
    AddError(report,
             MakeMessage(kMsgInvalidInternalName, project.InternalName, {}, kNameOfProject));
  }
  // The standard data's required archives are checked first, then the project's.
  CheckRequiredArchives(session.StandardInfo.Corequisites, kNameOfStandardArchive, report);
  CheckRequiredArchives(project.Corequisites, kNameOfProjectArchive, report);

  // Flags1 is the highest priority to exceed; -1 when only the project's own is negative.
  const auto need = RequiredPriority(project, session.StandardInfo);
  // A shortfall against a required archive is reported in place of a negative own priority, so
  // there is at most one priority error.
  if (need) {
    const CorequisiteArchive& highest = *need->Highest;
    AddError(report, MakeMessage(kMsgPriorityTooLow, highest.ArchiveFile, highest.InternalName,
                                 highest.Priority));
  } else if (project.Priority < 0) {
    AddError(report, MakeMessage(kMsgPriorityTooLow, {}, {}, -1));
  }
}

}  // namespace tb
