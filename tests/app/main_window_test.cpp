#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"

namespace {

class MainWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

TEST_F(MainWindow, TitleAndClientHeight) {
    EXPECT_EQ(WindowText(ui.主窗口), "Tarnwick-Process Brellix 1.6");
    EXPECT_EQ(ClientHeight(ui.主窗口), 435);
}

}  // namespace
