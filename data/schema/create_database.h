#pragma once
// The one way a new database comes to be: the definitions and rows of version 1, then
// every step up to the wanted version, exactly as an update applies them.
#include "db/fb.h"
#include "schema/schema_updates.h"

#include <memory>

class RunLog;

// Creates the database file and brings it to `version` (1 to kSchemaVersion); returns it
// attached. Throws AppError when a script fails (the file is then left as it got).
std::unique_ptr<FbDatabase> CreateDatabase(const ConnectionParams& params, int version = kSchemaVersion,
                                           RunLog* log = nullptr);
