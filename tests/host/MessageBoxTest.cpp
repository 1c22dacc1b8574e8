/*
 * Checks that a hook set with setMessageBoxHook receives the caption, text and buttons and picks
 * the answer, and that with no display and no hook a box becomes one line on stderr.
 */
#include "host/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, HookSeesTheBoxAndGivesTheAnswer)
{
    std::string seen;
    host::setMessageBoxHook(
        [&](const std::string& c, const std::string& t, host::MessageBoxButtons b)
        {
            seen = c + "|" + t + (b == host::MessageBoxButtons::OkCancel ? "|okcancel" : "|ok");
            return host::MessageBoxAnswer::Cancel;
        });
    EXPECT_EQ(host::showMessageBox("Cap", "Text", host::MessageBoxButtons::OkCancel),
              host::MessageBoxAnswer::Cancel);
    EXPECT_EQ(seen, "Cap|Text|okcancel");
    host::setMessageBoxHook({});
}

TEST(MessageBox, HeadlessRunWritesOneLineAndGoesOn)
{
    // The test environment runs with the dummy video driver.
    ASSERT_FALSE(host::displayAvailable());
    testing::internal::CaptureStderr();
    auto answer = host::showMessageBox("Caption", "first\r\nsecond", host::MessageBoxButtons::OkCancel);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, host::MessageBoxAnswer::Ok);
    // The CR LF pair in the text becomes one space, and the OkCancel box answers Ok.
    EXPECT_EQ(err, "Caption: first second\n");
}
