#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cellsmith {

// One prepared statement, finalized when it goes. Values only ever reach
// SQLite bound to it: names come from users and from files.
struct Statement {
  sqlite3_stmt* statement = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement); }
};

// SQLITE_OK or SQLite's result code.
int Prepare(sqlite3* db, const char* sql, Statement& statement);
// Runs statements that take no values (the schema, the pragmas).
int Execute(sqlite3* db, const char* sql);

// A database from elsewhere is data, never code: a connection to one may not
// run what its schema holds beyond the tables (no triggers, no views) nor
// write its schema by hand. SQLITE_OK; SQLITE_FORMAT (a code SQLite itself
// never gives) when the database holds anything but the named tables and
// their own indexes; else what reading its schema failed with.
int TrustNoSchema(sqlite3* db, std::span<const char* const> tables);

void BindBlob(Statement& statement, int index, const void* bytes, size_t size);
void BindText(Statement& statement, int index, const std::string& text);
void BindInt(Statement& statement, int index, int64_t value);

std::string ColumnText(Statement& statement, int column);
std::vector<uint8_t> ColumnBlob(Statement& statement, int column);

}  // namespace cellsmith
