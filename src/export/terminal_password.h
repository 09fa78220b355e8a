#pragma once

#include <optional>
#include <string>

#include "export/export_command.h"

namespace vendriks {

// Reads the password from standard input. On a terminal it shows the prompt
// on standard error and turns echo off while the password is typed (and on
// again when a signal ends the program meanwhile); any other input, such as
// a pipe from a script, gives its first line with no prompt. A line end
// (LF or CR LF) ends the password; nothing when the input ends first
// without a character.
class TerminalPasswordSource : public PasswordSource {
public:
    std::optional<std::string> ReadPassword(const std::string& prompt) override;
};

}  // namespace vendriks
