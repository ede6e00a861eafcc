#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/project_packs.h"

namespace cellsmith {

// The project file: an SQLite 3 database holding the layers, the frames,
// their cels and every step taken (see README.md for its tables).
// PRAGMA user_version: 2 keeps cels in clear, repeated and literal runs
// (project_cels.h), 1 in the older packing (PackCells), still read.
constexpr int kProjectVersion = 2;
constexpr int32_t kProjectId = 0x43534D50;  // PRAGMA application_id: "CSMP"

// Results besides the errno values (EBADMSG: damaged).
constexpr int kProjectNewer = -3201;    // its user_version is above ours
constexpr int kProjectForeign = -3202;  // a database, or a file, that is no project

// Whether a file's first bytes are an SQLite 3 database's header.
bool IsSqliteHead(const uint8_t* head, size_t size);

// The steps of a project's log as a history takes them back (RestoreHistory).
struct ProjectHistory {
  std::vector<KeptStep> steps;
  size_t done = 0;
};

// Reads the project into the document: its cels with every step made after
// they were saved played onto them (a session cut short keeps its steps),
// the layers and frames (none for one layer and one frame: a flat
// document), the facts. Everything is read and checked before the document
// is touched, so a refused file leaves it exactly as it was. With `history`
// the steps of the cel in hand come back for its undo history. 0, an errno
// value, kProjectNewer or kProjectForeign.
int LoadProject(Document& document, const std::string& path, ProjectHistory* history = nullptr);

// Every step of a project's log, oldest first: those its saves packed, then
// the rows since, each read and checked as a load reads it. For whoever
// replays the making of a piece; the cels are LoadProject's. 0, an errno
// value, kProjectNewer or kProjectForeign (rows then holds nothing).
int LoadProjectSteps(const std::string& path, std::vector<StepRow>& rows);

// Writes the whole document (a flat one as one layer, one frame, one cel)
// and the steps kept so far as a new file beside path, renamed over it once
// complete; the document's steps then go to it. 0 or an errno value.
int SaveProject(Document& document, const std::string& path);

}  // namespace cellsmith
