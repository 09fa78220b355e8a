#pragma once

// A person without the superuser's rights, for the tests where permissions
// matter: the superuser reads and enters everything. When the tests run as
// root, commands run as "nobody" through setpriv and the files they use are
// given to that account; otherwise the tester is such a person already.

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vendriks::test {

inline constexpr const char* kSetPriv = "/usr/bin/setpriv";
inline constexpr const char* kOrdinaryAccount = "nobody";

// False when the tests run as root and there is no ordinary account to
// become; a test skips then.
inline bool CanActAsOrdinaryUser() { return ::geteuid() != 0 || ::getpwnam(kOrdinaryAccount) != nullptr; }

// The command line that runs argv as the ordinary person.
inline std::vector<std::string> AsOrdinaryUser(std::vector<std::string> argv) {
    if (::geteuid() != 0) return argv;
    const passwd* account = ::getpwnam(kOrdinaryAccount);
    if (account == nullptr) return argv;
    std::vector<std::string> line = {kSetPriv, "--reuid=" + std::to_string(account->pw_uid),
                                     "--regid=" + std::to_string(account->pw_gid), "--clear-groups", "--"};
    line.insert(line.end(), argv.begin(), argv.end());
    return line;
}

// Gives path and everything under it to the ordinary person.
inline void GiveToOrdinaryUser(const std::filesystem::path& path) {
    if (::geteuid() != 0) return;
    const passwd* account = ::getpwnam(kOrdinaryAccount);
    if (account == nullptr) return;
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    if (::lchown(path.c_str(), uid, gid) != 0) return;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (::lchown(it->path().c_str(), uid, gid) != 0) return;
    }
}

}  // namespace vendriks::test
