#include "core/user_files.h"

namespace vendriks {
namespace {
const char* const kSettingsPrefix = "usr";
const char* const kSettingsSuffix = ".ini";
const char* const kBillsPrefix = "usr";
const char* const kBillsSuffix = ".dat";
const char* const kHistoryPrefix = "history";
const char* const kHistorySuffix = ".dat";
const char* const kInfoPrefix = "info";
const char* const kInfoSuffix = ".dat";
}  // namespace

std::filesystem::path UserFiles::SettingsPath() const {
    return dataDir / (kSettingsPrefix + fileKey + kSettingsSuffix);
}
std::filesystem::path UserFiles::BillsPath() const {
    return dataDir / (kBillsPrefix + fileKey + kBillsSuffix);
}
std::filesystem::path UserFiles::HistoryPath() const {
    return dataDir / (kHistoryPrefix + fileKey + kHistorySuffix);
}
std::filesystem::path UserFiles::InfoPath() const {
    return dataDir / (kInfoPrefix + fileKey + kInfoSuffix);
}

bool IsValidFileKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace vendriks
