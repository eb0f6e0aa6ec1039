#pragma once
#include <gtest/gtest.h>

#include <memory>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>

// A form on the headless backend with a driver that sends input through the real dispatch.
class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
    form = std::make_unique<Nuv::TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    driver.reset();
    form.reset();
    Nuv::Application().Reset();
  }
  // Shows the form (first call) and returns the driver.
  Nuv::THeadlessDriver& Driver() {
    if (!driver) driver = std::make_unique<Nuv::THeadlessDriver>(*form);
    return *driver;
  }
  template <class T>
  T* Make(Nuv::TWinControl* parent = nullptr) {
    T* c = Nuv::CreateComponent<T>(form.get());
    c->SetParent(parent ? parent : form.get());
    return c;
  }

  std::unique_ptr<Nuv::TForm> form;
  std::unique_ptr<Nuv::THeadlessDriver> driver;
};
