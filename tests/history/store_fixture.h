#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/user_files.h"
#include "history/history_store.h"
#include "tests/support/committed_change.h"
#include "tests/support/data_folder.h"
#include "tests/support/store_bytes.h"

namespace vendriks {

// The changes of the record stores by name, for tables of cases.
enum class RecordUpdate { AddPayment, RemoveBill, RenameBill, RemovePayment };

// One change in a transaction of its own, committed at once. text is the
// amount, the new name or the payment line to remove.
inline bool UpdateRecords(const UserFiles& files, RecordUpdate mode, std::string_view bill, std::string_view text,
                          const Date& date) {
    return test::Committed(files, [&](Transaction& change) {
        switch (mode) {
        case RecordUpdate::AddPayment:
            return AddPaymentRecord(change, files, bill, text, date);
        case RecordUpdate::RemoveBill:
            return RemoveBillRecords(change, files, bill);
        case RecordUpdate::RenameBill:
            return RenameBillRecords(change, files, bill, text);
        case RecordUpdate::RemovePayment:
            return RemovePayments(change, files, bill, {std::string(text)});
        }
        return false;
    });
}

// A fresh data directory per test, with helpers to build and read store
// files byte by byte.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    // A field of the given size holding text and zero bytes.
    static std::string Field(std::string_view text, std::size_t size = test::kStoreFieldSize) { return test::StoreField(text, size); }

    static std::string ReadBytes(const std::filesystem::path& path) { return test::DataFolder::Read(path); }
    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        test::DataFolder::Write(path, bytes);
    }

    // A change of the stores in a transaction of its own, committed at once.
    template <typename Change>
    bool Committed(Change change) const {
        return test::Committed(files_, change);
    }

    std::string History() const { return ReadBytes(files_.HistoryPath()); }
    std::string Info() const { return ReadBytes(files_.InfoPath()); }

    test::DataFolder folder_{"7"};
    const UserFiles& files_ = folder_.Files();
};

}  // namespace vendriks
