#include "cellsmith/formats/project_steps.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "cellsmith/art/undo_history.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_file.h"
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
struct ProjectLog final : StepSink {
  std::string path;
  sqlite3* db = nullptr;
  Statement insert;
  int failure = 0;

  ~ProjectLog() override {
    sqlite3_finalize(insert.statement);
    insert.statement = nullptr;
    sqlite3_close(db);
  }

  void Took(const Document& document, const UndoStep& step, StepTaken taken) override;
};

void ProjectLog::Took(const Document& document, const UndoStep& step, StepTaken taken) {
  const Canvas& canvas = document.canvas;
  std::vector<uint8_t> before;
  std::vector<uint8_t> after;
  int columnsBefore = canvas.columns;
  int linesBefore = canvas.lines;
  if (step.canvas) {
    before = PackCells(*step.canvas);
    after = PackCells(canvas);
    columnsBefore = step.canvas->columns;
    linesBefore = step.canvas->lines;
  } else {
    const uint8_t* runs = StepRuns(document.history, step);
    before.assign(runs, runs + step.runBytes);
    after = RunsFrom(runs, step.runBytes, canvas);
  }
  std::vector<uint8_t> factsBefore;
  std::vector<uint8_t> factsAfter;
  if (step.document) {
    std::string was = EncodeFacts(*step.document);
    std::string now = EncodeFacts(document.history.recordedDocument);
    factsBefore.assign(was.begin(), was.end());
    factsAfter.assign(now.begin(), now.end());
  }
  bool undone = taken == StepTaken::kUndone;
  bool flat = document.stack.layers.empty();
  sqlite3_reset(insert.statement);
  BindInt(insert, 1, WallMicros());
  BindInt(insert, 2, int(taken));
  BindInt(insert, 3, flat ? 0 : document.stack.frameInHand);
  BindInt(insert, 4, flat ? 0 : document.stack.layerInHand);
  BindInt(insert, 5, PackPlace(undone ? step.after : step.before));
  BindInt(insert, 6, PackPlace(undone ? step.before : step.after));
  BindInt(insert, 7, columnsBefore);
  BindInt(insert, 8, linesBefore);
  BindInt(insert, 9, canvas.columns);
  BindInt(insert, 10, canvas.lines);
  BindBlob(insert, 11, before.data(), before.size());
  BindBlob(insert, 12, after.data(), after.size());
  if (step.document) {
    BindBlob(insert, 13, factsBefore.data(), factsBefore.size());
    BindBlob(insert, 14, factsAfter.data(), factsAfter.size());
  } else {
    sqlite3_bind_null(insert.statement, 13);
    sqlite3_bind_null(insert.statement, 14);
  }
  BindInt(insert, 15, int64_t(StepChecksum(before, after, factsBefore, factsAfter)));
  BindText(insert, 16, artist);
  int result = sqlite3_step(insert.statement);
  if (result != SQLITE_DONE && failure == 0) {
    int system = sqlite3_system_errno(db);
    failure = (result & 0xFF) == SQLITE_FULL ? ENOSPC : system != 0 ? system : EIO;
  }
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
  Statement check;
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

void StopKeepingSteps(Document& document) { document.history.sink.reset(); }

}  // namespace cellsmith
