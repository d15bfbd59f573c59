#pragma once
#include <gtest/gtest.h>

#include "demo/mainfrm.h"
#include "torvane/host/app/application.h"

namespace torvane {

// The main form as the program starts it: created by Application.CreateForm from its
// stored description and shown (FormShow run, surface painted), without a window.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        ASSERT_EQ(Application.MainForm(), Form1);
        Application.ShowMainFormOffscreen();
        form = Form1;
        meter = Form1->Meter1;
    }
    void TearDown() override
    {
        TComponent::Free(Form1);
        Form1 = nullptr;
    }

    TLabel* LabelCaptioned(const std::string& caption) const
    {
        for (TLabel* l : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5})
            if (l->Caption() == caption)
                return l;
        return nullptr;
    }

    TForm1* form = nullptr;
    TMeter* meter = nullptr;
};

}  // namespace torvane
