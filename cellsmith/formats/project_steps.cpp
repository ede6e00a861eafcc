#include "cellsmith/formats/project_steps.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/project_art.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_schema.h"
#include "cellsmith/formats/sqlite_db.h"

namespace cellsmith {
namespace {

int64_t WallMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Each step is its own transaction (SQLite's autocommit) in write-ahead
// mode with synchronous=NORMAL: a commit is in the log file when the write
// returns, so a killed editor loses no step it finished; only a power cut
// can take the newest steps since the last checkpoint, never the file's
// consistency. FULL would add a sync of the disk to every key typed.
//
// Once a write fails no other is tried: a step after a gap would be played
// onto cels that lack the one before. The steps from the failed one on are
// held here until a save as a project writes them with the cels.
struct ProjectLog final : StepSink {
  std::string path;
  sqlite3* db = nullptr;
  Statement insert;
  int failure = 0;
  std::vector<StepRow> unwritten;
  int unshown = 0;   // steps not written since the editor last said so
  dev_t device = 0;  // the file opened, to tell it from what its name says now
  ino_t inode = 0;

  ~ProjectLog() override {
    sqlite3_finalize(insert.statement);
    insert.statement = nullptr;
    sqlite3_close(db);
  }

  void Took(const Document& document, const UndoStep& step, StepTaken taken) override;
  void Failed(int result);
  int FileLost() const;
};

// SQLite writes to the file it opened whatever its name says now: steps
// written to a file removed or replaced since would be lost with it, and a
// file marked read-only by everyone (which the superuser could still write)
// is meant to stay as it is. Such a step is held as a failed one. One stat
// a step, a few microseconds.
int ProjectLog::FileLost() const {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (st.st_dev != device || st.st_ino != inode) return ENOENT;
  return (st.st_mode & 0222) == 0 ? EACCES : 0;
}

void ProjectLog::Failed(int result) {
  if (failure != 0) return;
  int system = sqlite3_system_errno(db);
  failure = (result & 0xFF) == SQLITE_FULL ? ENOSPC : system != 0 ? system : EIO;
}

// A change of the layers or frames is a row that names no cel: the cels are
// written whole with it, so no step is ever played onto a stack it was not
// made on. It keeps no cells of its own.
StepRow RowOf(const Document& document, const UndoStep& step, StepTaken taken) {
  const Canvas& canvas = document.canvas;
  StepRow row;
  row.time = WallMicros();
  row.taken = taken;
  bool flat = document.stack.layers.empty();
  row.frame = step.stack ? kStackChanged : flat ? 0 : document.stack.frameInHand;
  row.layer = step.stack ? kStackChanged : flat ? 0 : document.stack.layerInHand;
  bool undone = taken == StepTaken::kUndone;
  row.before = undone ? step.after : step.before;
  row.after = undone ? step.before : step.after;
  row.columnsBefore = row.columnsAfter = int16_t(canvas.columns);
  row.linesBefore = row.linesAfter = int16_t(canvas.lines);
  if (step.stack) {
    // The cels written with it are its cells.
  } else if (step.canvas) {
    row.cellsBefore = PackCells(*step.canvas);
    row.cellsAfter = PackCells(canvas);
    row.columnsBefore = int16_t(step.canvas->columns);
    row.linesBefore = int16_t(step.canvas->lines);
  } else {
    const uint8_t* runs = StepRuns(document.history, step);
    row.cellsBefore.assign(runs, runs + step.runBytes);
    row.cellsAfter = RunsFrom(runs, step.runBytes, canvas);
  }
  if (step.document) {
    std::string was = EncodeFacts(*step.document);
    std::string now = EncodeFacts(document.history.recordedDocument);
    row.hasFacts = true;
    row.factsBefore.assign(was.begin(), was.end());
    row.factsAfter.assign(now.begin(), now.end());
  }
  return row;
}

int InsertRow(Statement& insert, const StepRow& row, const std::string& artist) {
  sqlite3_reset(insert.statement);
  BindInt(insert, 1, row.time);
  BindInt(insert, 2, int(row.taken));
  BindInt(insert, 3, row.frame);
  BindInt(insert, 4, row.layer);
  BindInt(insert, 5, PackPlace(row.before));
  BindInt(insert, 6, PackPlace(row.after));
  BindInt(insert, 7, row.columnsBefore);
  BindInt(insert, 8, row.linesBefore);
  BindInt(insert, 9, row.columnsAfter);
  BindInt(insert, 10, row.linesAfter);
  BindBlob(insert, 11, row.cellsBefore.data(), row.cellsBefore.size());
  BindBlob(insert, 12, row.cellsAfter.data(), row.cellsAfter.size());
  if (row.hasFacts) {
    BindBlob(insert, 13, row.factsBefore.data(), row.factsBefore.size());
    BindBlob(insert, 14, row.factsAfter.data(), row.factsAfter.size());
  } else {
    sqlite3_bind_null(insert.statement, 13);
    sqlite3_bind_null(insert.statement, 14);
  }
  BindInt(insert, 15,
          int64_t(StepChecksum(row.cellsBefore, row.cellsAfter, row.factsBefore, row.factsAfter)));
  BindText(insert, 16, artist);
  return sqlite3_step(insert.statement);
}

// The facts, layers, frames and cels written over the file's in place, as
// holding every step so far; the steps' rows stay as they are, and the
// numbering goes on after them.
int WriteCheckpoint(sqlite3* db, const Document& document) {
  int result = Execute(db,
                       "CREATE TEMP TABLE IF NOT EXISTS through (sequence INTEGER); "
                       "DELETE FROM through; "
                       "INSERT INTO through SELECT max(ifnull((SELECT max(sequence) FROM steps), "
                       "0), (SELECT saved_through FROM facts)); "
                       "DELETE FROM facts; DELETE FROM layers; DELETE FROM frames; "
                       "DELETE FROM cels");
  if (result != SQLITE_OK) return result;
  if ((result = WriteArtRows(db, document)) != SQLITE_OK) return result;
  return Execute(db, "UPDATE facts SET saved_through = (SELECT sequence FROM through)");
}

// One transaction: the row and the cels it leaves, or neither.
int InsertWithCheckpoint(ProjectLog& log, const Document& document, const StepRow& row) {
  int result = Execute(log.db, "BEGIN IMMEDIATE");
  if (result != SQLITE_OK) return result;
  result = InsertRow(log.insert, row, log.artist);
  if (result == SQLITE_DONE) result = WriteCheckpoint(log.db, document);
  if (result == SQLITE_OK) result = Execute(log.db, "COMMIT");
  if (result != SQLITE_OK) Execute(log.db, "ROLLBACK");
  return result;
}

void ProjectLog::Took(const Document& document, const UndoStep& step, StepTaken taken) {
  StepRow row = RowOf(document, step, taken);
  if (failure == 0) failure = FileLost();
  if (failure == 0) {
    int result =
        step.stack ? InsertWithCheckpoint(*this, document, row) : InsertRow(insert, row, artist);
    if (result == SQLITE_DONE || result == SQLITE_OK) return;
    Failed(result);
  }
  row.artist = artist;
  unwritten.push_back(std::move(row));
  ++unshown;
}

ProjectLog* LogOf(const Document& document) {
  return dynamic_cast<ProjectLog*>(document.history.sink.get());
}

}  // namespace

int KeepStepsIn(Document& document, const std::string& path) {
  StopKeepingSteps(document);
  auto log = std::make_unique<ProjectLog>();
  log->path = path;
  if (sqlite3_open_v2(path.c_str(), &log->db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    int system = log->db == nullptr ? 0 : sqlite3_system_errno(log->db);
    return system != 0 ? system : EIO;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  log->device = st.st_dev;
  log->inode = st.st_ino;
  if (int lost = log->FileLost()) return lost;
  Statement check;
  if (TrustNoSchema(log->db, kProjectTables) != SQLITE_OK) return kProjectForeign;
  if (Prepare(log->db, "PRAGMA application_id", check) != SQLITE_OK ||
      sqlite3_step(check.statement) != SQLITE_ROW ||
      sqlite3_column_int(check.statement, 0) != kProjectId) {
    return kProjectForeign;
  }
  if (Execute(log->db, "PRAGMA journal_mode=WAL") != SQLITE_OK ||
      Execute(log->db, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
      Prepare(log->db,
              "INSERT INTO steps (sequence, time, taken, frame, layer, place_before, place_after, "
              "columns_before, lines_before, columns_after, lines_after, cells_before, "
              "cells_after, facts_before, facts_after, checksum, artist) VALUES ("
              // Sequences go on from the packed steps of the saves before.
              "max(ifnull((SELECT max(sequence) FROM steps), 0), "
              "(SELECT saved_through FROM facts)) + 1, "
              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              log->insert) != SQLITE_OK) {
    return EBADMSG;
  }
  document.history.sink = std::move(log);
  return 0;
}

std::string StepsFile(const Document& document) {
  const ProjectLog* log = LogOf(document);
  return log == nullptr ? std::string() : log->path;
}

int StepsFailure(const Document& document) {
  const ProjectLog* log = LogOf(document);
  return log == nullptr ? 0 : log->failure;
}

const std::vector<StepRow>* UnwrittenSteps(const Document& document) {
  const ProjectLog* log = LogOf(document);
  return log == nullptr || log->unwritten.empty() ? nullptr : &log->unwritten;
}

int TakeUnshownFailures(Document& document) {
  ProjectLog* log = dynamic_cast<ProjectLog*>(document.history.sink.get());
  if (log == nullptr) return 0;
  int unshown = log->unshown;
  log->unshown = 0;
  return unshown;
}

int KeepArtWhole(Document& document) {
  ProjectLog* log = dynamic_cast<ProjectLog*>(document.history.sink.get());
  if (log == nullptr) return 0;
  if (log->failure == 0) log->failure = log->FileLost();
  if (log->failure == 0) {
    int result = Execute(log->db, "BEGIN IMMEDIATE");
    if (result == SQLITE_OK) result = WriteCheckpoint(log->db, document);
    if (result == SQLITE_OK) result = Execute(log->db, "COMMIT");
    if (result == SQLITE_OK) return 0;
    Execute(log->db, "ROLLBACK");
    log->Failed(result);
  }
  // A save as a project writes what the file lacks: it writes the art whole.
  ++log->unshown;
  return log->failure;
}

int CopyStepsFile(const Document& document, const std::string& copy) {
  const ProjectLog* log = LogOf(document);
  if (log == nullptr) return ENOENT;
  Statement vacuum;
  if (Prepare(log->db, "VACUUM INTO ?", vacuum) != SQLITE_OK) return EIO;
  BindText(vacuum, 1, copy);
  int result = sqlite3_step(vacuum.statement);
  if (result == SQLITE_DONE) return 0;
  int system = sqlite3_system_errno(log->db);
  return (result & 0xFF) == SQLITE_FULL ? ENOSPC : system != 0 ? system : EIO;
}

void StopKeepingSteps(Document& document) { document.history.sink.reset(); }

}  // namespace cellsmith
