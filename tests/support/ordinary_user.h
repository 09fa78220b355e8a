#pragma once

// A person without the superuser's rights, for the tests where permissions
// matter: the superuser reads and enters everything. When the tests run as
// root, commands run as "nobody" through setpriv and the files they use are
// given to that account; otherwise the tester is such a person already.

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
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

// The test process itself acts as the ordinary person for the life of the
// object (its effective user and group), and as root again afterwards; a
// test of the program's windows runs them so. Made() is false when the
// process could not change.
class ActingAsOrdinaryUser {
public:
    ActingAsOrdinaryUser() {
        if (::geteuid() != 0) {
            made_ = true;
            return;
        }
        const passwd* account = ::getpwnam(kOrdinaryAccount);
        if (account == nullptr || ::setegid(account->pw_gid) != 0) return;
        if (::seteuid(account->pw_uid) != 0) {
            RestoreGroup();
            return;
        }
        changed_ = true;
        made_ = true;
    }
    ~ActingAsOrdinaryUser() {
        if (changed_ && ::seteuid(0) == 0) RestoreGroup();
    }
    ActingAsOrdinaryUser(const ActingAsOrdinaryUser&) = delete;
    ActingAsOrdinaryUser& operator=(const ActingAsOrdinaryUser&) = delete;

    bool Made() const { return made_; }

private:
    static void RestoreGroup() {
        if (::setegid(0) != 0) std::abort();  // the tests that follow must not run as someone else
    }

    bool made_ = false;
    bool changed_ = false;
};

}  // namespace vendriks::test
