#pragma once

#include <optional>
#include <string>

#include "bills/schedule.h"
#include "commands/bill_dlg.h"

namespace vendriks {

// Schedule: when the selected bill falls due, how often, what is expected
// and how many days ahead the person is reminded; or the schedule removed.
class CScheduleDlg : public CBillDlg {
public:
    CScheduleDlg(BillContext& context, QWidget* owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnRemove();
    // The whole number a box holds within first..last; none for anything
    // else, which is then told naming the field and its range, and the box
    // takes the focus again.
    std::optional<int> ReadNumber(int boxId, int first, int last, int refusalId);
    // The expected cents; none when the box is empty. False when refused.
    bool ReadExpected(std::optional<long long>& cents);
    void Refuse(int boxId, int refusalId, const std::string& first, const std::string& last);

    std::string billName_;
    // The bill's schedule when the dialog opened.
    std::optional<Schedule> current_;
};

}  // namespace vendriks
