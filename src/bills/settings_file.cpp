/*
 * Reads and writes the person's settings file. ReadSettingsStream uses the first word to tell the
 * sectioned layout ("[OPTIONS]" and "showDay=") from an older one that begins with a bare number,
 * and keeps showDay only as 0 or 1. It then reads the column widths in one of two layouts, chosen
 * by the bill data file's version; any other version leaves the widths as they were. WriteSettings
 * always writes the sectioned layout. SaveAll writes the settings file and then the bill data
 * file, and reports the first one that failed.
 */
#include "bills/settings_file.h"

#include "core/text_stream.h"

namespace vendriks {
namespace {

const char* const kOptionsSection = "[OPTIONS]";
const char* const kShowDayKey = "showDay=";
const char* const kColumnsSection = "[COLUMNS]";
const char* const kColumnKey = "col";
const char* const kLineEnd = "\r\n";

// Enough of the first word to tell "[OPTIONS]" or a number; the rest of a
// longer word is read past and cannot match.
constexpr std::size_t kFirstWordKeep = 16;
// The most characters skipped to reach a "=" or a "]".
constexpr std::size_t kSkipLimit = 80;
constexpr int kMinColumnWidth = 0;
constexpr int kMaxColumnWidth = 500;
constexpr int kOutOfRangeColumnWidth = 70;

constexpr int kFirstBareWidthsVersion = 102;
constexpr int kLastBareWidthsVersion = 104;
constexpr int kFirstSectionWidthsVersion = 105;
constexpr int kLastSectionWidthsVersion = 108;

// A version holding no value lies in no range, so no widths are read for it.
bool InRange(const FileVersion& version, int first, int last) {
    return version && *version >= first && *version <= last;
}

// The value of a word read as a decimal number: an optional sign and the
// leading digits; 0 when it starts with none. Only 0 and 1 mean anything, so
// a long run of digits just has to stay other than those.
int WordValue(const std::string& word) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < word.size() && (word[pos] == '+' || word[pos] == '-')) {
        negative = word[pos] == '-';
        ++pos;
    }
    constexpr int kBeyondAnySetting = 10;
    int value = 0;
    for (; pos < word.size() && word[pos] >= '0' && word[pos] <= '9'; ++pos) {
        value = value * 10 + (word[pos] - '0');
        // Capping at 10 keeps a long digit run from overflowing. For example, "12345" gives 10 and
        // "-7" gives -7, and both later become 0 like any value other than 0 or 1.
        if (value >= kBeyondAnySetting) value = kBeyondAnySetting;
    }
    return negative ? -value : value;
}

void ReadWidth(TextStream& in, int& width) {
    int value = 0;
    // When no number can be read, the width keeps the value it had, either the default or one set
    // earlier.
    if (!in.ReadInt(value)) return;
    width = value < kMinColumnWidth || value > kMaxColumnWidth ? kOutOfRangeColumnWidth : value;
}

void ReadSettingsStream(TextStream& in, const FileVersion& version, Settings& settings) {
    // Starting at 0 means a missing or unreadable value leaves showDay at 0.
    settings.showDay = 0;
    const std::string word = in.ReadWord(kFirstWordKeep);
    if (word == kOptionsSection) {
        in.Ignore(kSkipLimit, '=');
        int value = 0;
        if (in.ReadInt(value)) settings.showDay = value;
    } else {
        // An older layout starts with the bare number.
        settings.showDay = WordValue(word);
    }
    if (settings.showDay != 0 && settings.showDay != 1) settings.showDay = 0;
    // The sort keys are not stored in this file, so every read starts them reset.
    settings.sortKeys.Reset();

    if (InRange(version, kFirstBareWidthsVersion, kLastBareWidthsVersion)) {
        // In these versions the widths follow as bare numbers, in column order.
        for (int& width : settings.columnWidths) ReadWidth(in, width);
    } else if (InRange(version, kFirstSectionWidthsVersion, kLastSectionWidthsVersion)) {
        // In these versions, the reader skips past "[COLUMNS]" and then past each key's "=".
        // Widths are taken in order, and the number in "colN" is never checked.
        in.Ignore(kSkipLimit, ']');
        for (int& width : settings.columnWidths) {
            in.Ignore(kSkipLimit, '=');
            ReadWidth(in, width);
        }
    }
}

}  // namespace

void LoadSettings(const UserFiles& files, Settings& settings) {
    FilePtr file = OpenCreatingForReading(files.SettingsPath());
    // The version comes from the bill data file, not from the settings file being read.
    settings.fileVersion = ReadFileVersion(files.BillsPath());
    if (file) {
        TextStream in(file.get());
        ReadSettingsStream(in, settings.fileVersion, settings);
    } else {
        // When the file cannot be opened, empty bytes are read instead. This gives showDay 0 and
        // reset sort keys, and leaves the widths unchanged.
        TextStream in(std::string_view{});
        ReadSettingsStream(in, settings.fileVersion, settings);
    }
}

void ReadSettings(std::string_view bytes, const FileVersion& version, Settings& settings) {
    TextStream in(bytes);
    ReadSettingsStream(in, version, settings);
}

std::string WriteSettings(const Settings& settings) {
    std::string out;
    out += kOptionsSection;
    out += kLineEnd;
    // showDay is written as it is held, followed by a blank line before the columns section.
    out += kShowDayKey + std::to_string(settings.showDay) + kLineEnd;
    out += kLineEnd;
    out += kColumnsSection;
    out += kLineEnd;
    for (int column = 0; column < kBillColumnCount; ++column) {
        // Each column gets its own line; column 0 at its default width gives "col0=135".
        out += kColumnKey + std::to_string(column) + "=" +
               std::to_string(settings.columnWidths[static_cast<std::size_t>(column)]) + kLineEnd;
    }
    return out;
}

SaveResult SaveSettings(const UserFiles& files, const Settings& settings, FileLayer& layer) {
    return SaveFileAtomically(layer, files.SettingsPath(), WriteSettings(settings));
}

SaveAllResult SaveAll(const UserFiles& files, const Settings& settings, const BillTable& table,
                      FileLayer& layer) {
    SaveAllResult result;
    const SaveResult settingsSaved = SaveSettings(files, settings, layer);
    result.settingsProblem = settingsSaved.problem;
    result.settingsSaved = result.settingsProblem == FileProblem::kNone;
    // The bill data file is saved even when the settings file failed.
    result.bills = SaveBills(files, table, layer);
    // A settings failure fills failedFile, problem and error first; the bills' own result stays in
    // result.bills either way.
    if (!result.settingsSaved) {
        result.failedFile = files.SettingsPath();
        result.problem = result.settingsProblem;
        result.error = settingsSaved.error;
    } else if (!result.bills.saved) {
        result.failedFile = files.BillsPath();
        result.problem = result.bills.problem;
        result.error = result.bills.error;
    }
    return result;
}

}  // namespace vendriks
