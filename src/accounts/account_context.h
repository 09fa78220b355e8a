#pragma once

// What the login and password dialogs work on: the users file and the name
// of the person logged in. The main window provides it.

#include <string>

namespace vendriks {

class UsersFile;

// The login name after the login dialog was left with Exit; no person can
// take it.
inline constexpr const char* kNoLoginName = "NULL";

class AccountContext {
public:
    virtual UsersFile& Users() = 0;
    virtual const std::string& LoginName() const = 0;
    // The name shown in the main window, from the press of Log In on.
    virtual void SetLoginName(const std::string& name) = 0;

protected:
    ~AccountContext() = default;
};

}  // namespace vendriks
