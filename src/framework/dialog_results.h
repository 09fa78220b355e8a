#pragma once

// The results that dialogs and message boxes end with; OK and Cancel are
// also the ids of the push buttons that end them.

namespace vendriks::fw {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

}  // namespace vendriks::fw
