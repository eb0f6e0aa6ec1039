// A description added to a static library with nuv_add_form_resource reaches the program
// that links the library, though nothing in the program refers to it.
#include <gtest/gtest.h>

#include <memory>

#include "tests/registration/StaticForm.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Application.h>

TEST(StaticLibraryFormResource, IsLinkedIntoTheProgramAndRead) {
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  TfrmStatic* form = nullptr;
  ASSERT_NO_THROW(Nuv::Application().CreateForm(form));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), "From a static library");
  EXPECT_EQ(form->ClientWidth(), 210);
  Nuv::Application().Reset();
}
