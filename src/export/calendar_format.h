#pragma once

#include <string>
#include <string_view>

#include "core/calendar.h"
#include "export/person_export.h"

namespace vendriks {

// The scheduled bills as an iCalendar file (RFC 5545), UTF-8 with CR LF line
// ends and lines folded at 75 octets: one all-day event for each bill with a
// schedule, recurring on its due dates from the first one, with the bill's
// name as its summary, the expected amount in its description when there is
// one, and an alarm the bill's remind days before. Each event's UID is made
// of the person's file key and the bill's name, so a calendar that imports
// the file again, or subscribes to it, updates its events in place. DTSTAMP
// is today at midnight UTC, so one day's exports are the same bytes.
std::string FormatCalendar(const PersonExport& data, std::string_view fileKey, const Date& today);

// The recurrence rule of a valid schedule, the value of its RRULE line.
std::string RecurrenceRule(const Schedule& schedule);

// The UID of a bill's event.
std::string EventUid(std::string_view fileKey, std::string_view billName);

}  // namespace vendriks
