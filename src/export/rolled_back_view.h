#pragma once

// The person's files as the program's next start will find them. A change
// that a stop cut short leaves a journal behind, which the program rolls back
// before it reads anything; the export, which changes nothing in the data
// folder, reads a private copy of the files with the change rolled back.

#include <filesystem>
#include <optional>
#include <string>

#include "core/user_files.h"

namespace vendriks {

class RolledBackView {
public:
    explicit RolledBackView(const UserFiles& files);
    ~RolledBackView();
    RolledBackView(const RolledBackView&) = delete;
    RolledBackView& operator=(const RolledBackView&) = delete;

    // The files to read: the person's own, or the rolled back copy.
    const UserFiles& Files() const { return view_; }
    // Set when a journal was there but could not be read or rolled back;
    // the files are then read as they stand.
    const std::optional<std::string>& Problem() const { return problem_; }

private:
    UserFiles view_;
    std::filesystem::path copy_;
    std::optional<std::string> problem_;
};

}  // namespace vendriks
