#pragma once

// A change of a person's files made as a command makes it: inside a
// transaction of its own, committed at once.

#include "core/file_layer.h"
#include "core/transaction.h"
#include "core/user_files.h"

namespace vendriks::test {

// True when change took its part and the commit landed it.
template <typename Change>
bool Committed(const UserFiles& files, Change change, FileLayer& layer = SystemFileLayer()) {
    Transaction transaction(layer, files.JournalPath());
    return change(transaction) && !transaction.Commit();
}

}  // namespace vendriks::test
