#pragma once

// A person made in a data folder the way the login makes one, for tests of
// whatever reads a person's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "accounts/users_file.h"
#include "core/user_files.h"

namespace vendriks::test {

// Adds the person to the users file of dataDir (made when missing): the free
// record takes the password and the name, then a file key, then the Save
// Password choice, and a new free record follows. The person's files.
inline UserFiles MakePerson(const std::filesystem::path& dataDir, const std::string& name,
                            const std::string& password, bool savePassword) {
    UsersFile users(dataDir);
    users.ReadUserNames();
    EXPECT_TRUE(users.EnsureFreeRecord());
    EXPECT_TRUE(users.SetFreeRecordPassword(password));
    EXPECT_TRUE(users.ClaimFreeRecord(name));
    const std::optional<std::string> key = users.AssignFileKey(name);
    EXPECT_TRUE(key.has_value());
    EXPECT_TRUE(users.SetSavePassword(name, savePassword));
    EXPECT_TRUE(users.EnsureFreeRecord());
    return UserFiles{dataDir, key.value_or("")};
}

}  // namespace vendriks::test
