#pragma once

// People put into a data folder's users file as the login would put them.

#include <filesystem>
#include <string>

#include "accounts/users_file.h"

namespace vendriks::test {

// Puts a person into the users file of dir (made when missing) and returns
// the file key handed out.
inline std::string AddPerson(const std::filesystem::path& dir, const std::string& name, const std::string& password,
                             bool savePassword) {
    UsersFile users(dir);
    if (!std::filesystem::exists(dir / kUsersFileNameText)) {
        users.CreateUsersFile();
    }
    users.SetFreeRecordPassword(password);
    users.ClaimFreeRecord(name);
    const std::string key = users.AssignFileKey(name).value_or("");
    users.EnsureFreeRecord();
    users.SetSavePassword(name, savePassword);
    return key;
}

}  // namespace vendriks::test
