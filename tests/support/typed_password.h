#pragma once

// A password source that answers as a person at the terminal would.

#include <optional>
#include <string>
#include <utility>

#include "export/export_command.h"

namespace vendriks::test {

// Gives typed (nothing: the input ended) and counts the questions.
class TypedPassword : public PasswordSource {
public:
    explicit TypedPassword(std::optional<std::string> typed) : typed_(std::move(typed)) {}
    std::optional<std::string> ReadPassword(const std::string&) override {
        ++asked;
        return typed_;
    }
    int asked = 0;

private:
    std::optional<std::string> typed_;
};

}  // namespace vendriks::test
