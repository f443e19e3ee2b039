/*
 * Checks how a command line is divided between the host and the program it runs. Arguments
 * starting with "--" set fields of HostOptions, while the others pass in their order to
 * programArgs, behind the program name. A parse ends in one of three ways: filled options, a
 * one-line error, or an action such as Help that makes the rest of the line irrelevant. The tables
 * list only what a user would type, as the Parse helper adds the program name.
 */
#include "platform/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the list by value, so putting the program name in front leaves the caller's table
// unchanged.
bool Parse(std::vector<const char*> args, HostOptions* out, std::string* error) {
  args.insert(args.begin(), "atlas16");
  return ParseHostOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(HostOptions, TakesOutHostOptionsAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
    HostOptions expected;
  };
  // Starts from default options that already hold the program name and applies one change. A case
  // thus states just what differs, and the remaining fields are checked against their defaults.
  auto with = [](auto change) {
    HostOptions o;
    o.programArgs = {"atlas16"};
    change(o);
    return o;
  };
  const Case cases[] = {
      {"nothing", {}, with([](HostOptions&) {})},
      {"headless run",
       {"--headless", "--events", "ev.txt", "--screenshot", "out.png", "START"},
       with([](HostOptions& o) {
         o.backend = BackendKind::Headless;
         o.eventsFile = "ev.txt";
         o.screenshotFile = "out.png";
         o.programArgs.push_back("START");
       })},
      {"window look, = forms",
       {"--scale=3", "--fullscreen", "--aspect=off"},
       with([](HostOptions& o) {
         o.look = {3, WindowMode::Fullscreen, Aspect::Square};
       })},
      {"largest scale, aspect on", {"--scale", "8", "--aspect", "on"}, with([](HostOptions& o) {
         o.look.scale = 8;
       })},
      {"a value may hold =", {"--headless", "--events=a=b.txt"}, with([](HostOptions& o) {
         o.backend = BackendKind::Headless;
         // The option ends at the first '=' and the value keeps any further one:
         // "--events=a=b.txt" gives "a=b.txt".
         o.eventsFile = "a=b.txt";
       })},
      {"drives in order, letters upper-cased",
       {"--drive", "c=/tmp/x", "--drive=D=/data", "--drive", "c=/y"},
       with([](HostOptions& o) {
         // A drive named twice is kept twice, in the order given; the parser does not merge them.
         o.drives = {{'C', "/tmp/x"}, {'D', "/data"}, {'C', "/y"}};
       })},
      {"ports are 0-based",
       {"--lpt", "2=/tmp/lpt", "--com=4=/dev/null", "--lpt", "1=x"},
       with([](HostOptions& o) {
         // Users count ports from 1, the fields from 0: "2=/tmp/lpt" is stored as port 1. In
         // "--com=4=/dev/null" the first '=' ends the option and the second ends the port, giving
         // port 3.
         o.printers = {{1, "/tmp/lpt"}, {0, "x"}};
         o.serials = {{3, "/dev/null"}};
       })},
      {"program switches pass, -- ends host options",
       {"-A.", "/E:4", "-", "--", "--headless", "x"},
       with([](HostOptions& o) {
         // "--" is itself passed on, and "--headless" after it is an ordinary program argument.
         o.programArgs.insert(o.programArgs.end(), {"-A.", "/E:4", "-", "--", "--headless", "x"});
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostOptions got;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &got, &error)) << error;
    EXPECT_EQ(got.backend, c.expected.backend);
    EXPECT_EQ(got.eventsFile, c.expected.eventsFile);
    EXPECT_EQ(got.screenshotFile, c.expected.screenshotFile);
    EXPECT_EQ(got.look.scale, c.expected.look.scale);
    EXPECT_EQ(got.look.mode, c.expected.look.mode);
    EXPECT_EQ(got.look.aspect, c.expected.look.aspect);
    ASSERT_EQ(got.drives.size(), c.expected.drives.size());
    for (size_t i = 0; i < got.drives.size(); ++i) {
      EXPECT_EQ(got.drives[i].letter, c.expected.drives[i].letter);
      EXPECT_EQ(got.drives[i].dir, c.expected.drives[i].dir);
    }
    // Printers and serials hold entries of the same shape, so pairs of pointers let one loop
    // compare both. The sizes are asserted first because the inner loop indexes both lists.
    for (auto [g, e] : {std::pair{&got.printers, &c.expected.printers},
                        std::pair{&got.serials, &c.expected.serials}}) {
      ASSERT_EQ(g->size(), e->size());
      for (size_t i = 0; i < g->size(); ++i) {
        EXPECT_EQ((*g)[i].port, (*e)[i].port);
        EXPECT_EQ((*g)[i].path, (*e)[i].path);
      }
    }
    EXPECT_EQ(got.programArgs, c.expected.programArgs);
  }
}

TEST(HostOptions, MalformedGivesTheFaultAlone) {
  // The edges of the ranges are here: scale 0 and 9 fail where 8 passes above, and printer ports 0
  // and 5 fail. Names are case-sensitive, switches such as "--headless" take no value, and
  // "--events" is refused without "--headless".
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},         {"--Headless"},        {"--scale", "0"},      {"--scale", "9"},
      {"--scale", "2x"},   {"--scale"},           {"--aspect", "maybe"}, {"--headless=1"},
      {"--fullscreen=on"}, {"--drive", "C"},      {"--drive", "1=/x"},   {"--drive", "C="},
      {"--lpt", "5=/x"},   {"--lpt", "0=/x"},     {"--com", "1"},        {"--com", "12=/x"},
      {"--screenshot="},   {"--events", "e.txt"}, {"---headless"},       {"--lpt", "1=pdf:"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    HostOptions got;
    std::string error;
    EXPECT_FALSE(Parse(args, &got, &error));
    // The message has to name the option and stay on one line, with no usage text attached.
    EXPECT_NE(error.find("--"), std::string::npos) << "names the option: " << error;
    EXPECT_EQ(error.find("usage"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(HostOptions, HelpAndVersionStopTheParse) {
  struct Case {
    std::vector<const char*> args;
    HostAction action;
  } cases[] = {
      {{"--help", "--bogus"}, HostAction::Help},
      {{"--headless", "--version", "--scale", "0"}, HostAction::Version},
      {{"--", "--help"}, HostAction::Run},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    HostOptions got;
    std::string error;
    ASSERT_TRUE(Parse(c.args, &got, &error)) << error;
    EXPECT_EQ(got.action, c.action);
  }
}

}  // namespace
