#pragma once

// The library database's server procedures, written over the database interface so that
// both engines run the same code inside the caller's transaction.

namespace db {

// Registers every server procedure with the block dispatcher. Called once by the program
// and by the tests before the first block runs.
void registerServerProcedures();

} // namespace db
