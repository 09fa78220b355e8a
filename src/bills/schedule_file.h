#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bills/schedule.h"

// The person's schedule file (UserFiles::SchedulePath), made when a first
// schedule is set. A text file of our own, lines ended by CR LF:
//
//   Vendriks schedules 1
//   <due day> TAB <period> TAB <remind days> TAB <set on> TAB <expected> TAB <bill name>
//   ...
//
// one line for each scheduled bill, in the order given to the writer. The
// numbers are decimal without leading zeros, the day the schedule was set is
// "MM/DD/YYYY" as in the history, the expected amount is a money text
// ("$12.50") or nothing. The bill name comes last and runs to the end of the
// line, so it may hold any byte but NUL, CR and LF, a TAB too.

namespace vendriks {

struct ScheduledBill {
    std::string name;
    Schedule schedule;

    friend bool operator==(const ScheduledBill& a, const ScheduledBill& b) {
        return a.name == b.name && a.schedule == b.schedule;
    }
};

// A bill name a schedule line can hold: not empty, no NUL, CR or LF.
bool IsSchedulableName(std::string_view name);

struct ReadSchedulesResult {
    std::vector<ScheduledBill> schedules;
    // False when the file holds something that was not read: a first line
    // other than the version line (nothing is read then), a line with a
    // field out of its range or not of its form, a stray CR, a last line
    // without its line end (it may have been cut short), or a second line
    // of a bill already read (the first one counts). Each such line is left
    // out and the reading goes on. The caller keeps a copy of such a file
    // before it is replaced (KeepBackupCopy) and tells the person.
    bool readToEnd = true;
};

// Reads the bytes of a schedule file; lines may end in CR LF or LF alone.
// Empty bytes (no file) hold no schedules and read to their end.
ReadSchedulesResult ReadSchedules(std::string_view bytes);

// The bytes of the schedule file for schedules, in their order. Only what
// ReadSchedules reads back is written: a schedule that is not valid, a name
// that cannot be stored and a second schedule of one name are left out, so
// callers check them first.
std::string WriteSchedules(const std::vector<ScheduledBill>& schedules);

}  // namespace vendriks
