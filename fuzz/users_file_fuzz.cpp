// Arbitrary bytes as the users file, then every operation on it: nothing may
// crash or hang, and what comes back must be what the file can hold.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "accounts/users_file.h"
#include "core/user_files.h"

namespace {

namespace fs = std::filesystem;
using vendriks::kMaxUserFieldText;
using vendriks::UsersFile;

void Check(bool ok) {
    if (!ok) std::abort();
}

std::uintmax_t FileSize(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

void CheckPerson(UsersFile& users, const std::string& name) {
    if (const auto key = users.GetUserFileKey(name)) Check(vendriks::IsValidFileKey(*key));
    if (const auto password = users.GetPassword(name)) Check(password->size() <= kMaxUserFieldText);
    users.IsPasswordSaved(name);
    users.IsNewUser(name);
    users.FindUserRecord(name);
}

// The steps of one login press for a name, new or known.
void LogIn(UsersFile& users, const std::string& name) {
    users.SetLastLoginName(name);
    if (users.IsNewUser(name)) {
        users.SetFreeRecordPassword("pw");
        if (users.ClaimFreeRecord(name)) {
            if (const auto key = users.AssignFileKey(name)) {
                Check(vendriks::IsValidFileKey(*key) && key->size() <= kMaxUserFieldText);
                Check(users.GetUserFileKey(name) == key);
            }
        }
    } else {
        users.SetSavePassword(name, !users.IsPasswordSaved(name));
        users.SetPassword(name, "changed");
    }
    if (users.EnsureFreeRecord()) Check(users.FindUserRecord("NULL").has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = fs::current_path() / "users_file";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directory(dir, ec);
    {
        std::ofstream out(dir / vendriks::kUsersFileNameText, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Some per-user files lying about, chosen by the input's first byte.
    if (size > 0 && (data[0] & 1)) std::ofstream(dir / "usr1.dat").put('x');
    if (size > 0 && (data[0] & 2)) std::ofstream(dir / "history2.dat").put('x');

    UsersFile users(dir);
    const std::vector<std::string> others = {"NULL", "", std::string(30, 'Z'), "NEWCOMER"};

    // First on the file as it came, before the login list may replace it.
    for (const std::string& name : others) CheckPerson(users, name);
    if (size >= 3) {
        // A field anywhere, of any width, also none, too wide or past the end.
        const long long position = static_cast<long long>(data[1]) * 4 - 8;
        const long long width = static_cast<long long>(data[2]) * 2 - 4;
        const std::uintmax_t before = FileSize(users.Path());
        if (const auto text = users.ReadField(position, width)) {
            Check(width > 0 && static_cast<long long>(text->size()) < width);
        }
        if (users.WriteField(position, "W", width)) {
            Check(position >= 0 && position <= static_cast<long long>(before));
            Check(FileSize(users.Path()) == std::max<std::uintmax_t>(before, position + width));
        }
    }
    LogIn(users, "EARLY");

    const vendriks::LoginNames names = users.ReadUserNames();
    Check(FileSize(users.Path()) >= 78);
    std::set<std::string> seen;
    for (const std::string& name : names.names) {
        Check(!name.empty() && name != "NULL" && name.size() <= kMaxUserFieldText);
        Check(seen.insert(name).second);
        CheckPerson(users, name);
    }
    for (const std::string& name : others) CheckPerson(users, name);
    if (!names.names.empty()) LogIn(users, names.names.back());
    LogIn(users, "NEWCOMER");
    LogIn(users, std::string(30, 'Y'));
    Check(!users.IsNewUser("NEWCOMER") || !users.FindUserRecord("NULL"));
    users.ReadUserNames();
    return 0;
}
