// The main of every UI test executable.

#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/ui_test_app.h"

int main(int argc, char** argv) {
    vendriks::test::PrepareTestApplication();
    QApplication app(argc, argv);
    vendriks::test::ConfigureTestApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
