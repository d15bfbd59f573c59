// The application object without a window: forms it creates, and its error report.
#include <gtest/gtest.h>

#include "demo/mainfrm.h"
#include "torvane/host/app/application.h"

namespace torvane {

TEST(Application, AnEscapedErrorIsWrittenToStandardErrorWithoutAWindow)
{
    testing::internal::CaptureStderr();
    Application.HandleException(EConvertError("'x' is not a valid integer value"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Torvane: 'x' is not a valid integer value\n");
}

TEST(Application, OnExceptionReplacesTheDefaultReport)
{
    std::string seen;
    // The handler keeps a reference to the local seen, and Application outlives this test, so the
    // handler has to be cleared before the function ends. Left in place, it would also replace the
    // default report in later tests.
    Application.OnException = [&](const std::exception& e) { seen = e.what(); };
    testing::internal::CaptureStderr();
    Application.HandleException(Exception("boom"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Application.OnException = nullptr;
    EXPECT_EQ(seen, "boom");
}

TEST(Application, TheFirstFormThatStillExistsIsTheMainForm)
{
    TForm1* first = nullptr;
    TForm* second = nullptr;
    Application.CreateForm(first);
    Application.CreateForm(second);
    EXPECT_EQ(Application.MainForm(), first);
    EXPECT_EQ(second->ControlCount(), 0) << "a form without a stored description stays empty";
    TComponent::Free(first);
    EXPECT_EQ(Application.MainForm(), second);
    TComponent::Free(second);
    EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST(Application, AFormWhoseDescriptionCannotBeReadIsNotCreated)
{
    TForm1* first = nullptr;
    Application.CreateForm(first);
    // Starts out equal to first and not null, so the check for nullptr below proves that the
    // failed CreateForm itself resets the pointer.
    TForm1* again = first;
    EXPECT_THROW(Application.CreateForm(again), Exception) << "a second component named Form1";
    EXPECT_EQ(again, nullptr);
    // The one component is first: the form that failed to load is no longer owned by the
    // application.
    EXPECT_EQ(Application.ComponentCount(), 1);
    TComponent::Free(first);
}

}  // namespace torvane
