// The check that window templates pass before the toolkit reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/os/os_resources.h"
#include "host/os/os_view.h"

namespace {

TEST(WindowTemplate, EveryTemplateOfTheProgramPassesTheCheck)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(os::ResourceDir() + "/ui")) {
        if (e.path().extension() != ".ui") continue;
        std::ifstream in(e.path());
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of reading the file into a string.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        EXPECT_TRUE(os::CheckWindowTemplate(text, &why)) << e.path() << ": " << why;
        ++n;
    }
    // The loop passes if it meets no template at all, so the count sets a floor. More templates
    // may be added without a change here.
    EXPECT_GE(n, 11);
}

TEST(WindowTemplate, FilesOfAnotherFormAreRefused)
{
    // Both elements are left open, so a case that means to be well formed has to close the object
    // and the interface itself.
    const std::string window = "<interface><object class=\"GtkWindow\" id=\"window\">";
    struct Case {
        const char* what;
        std::string text;
    };
    // Most texts carry a single fault, so that one rule has to catch it. The signal case, for one,
    // is closed properly and is refused for its element, while "cut short" stops in the middle of
    // a tag.
    const Case cases[] = {
        // Once took the toolkit's reader down (an object inside a property, then an unknown element).
        {"an element inside a property",
         "<interface><object class=\"GtkBox\"><property name=\"orientation\"> <object class=\"GtkLabel\"><a>"},
        {"an unknown element", window + "<signal name=\"destroy\" handler=\"abort\"/></object></interface>"},
        {"a type function named by the file",
         "<interface><object class=\"GtkWindow\" id=\"window\" type-func=\"abort\"/></interface>"},
        {"a class that is not the toolkit's", "<interface><object class=\"GFileMonitor\" id=\"window\"/></interface>"},
        {"an object without class", "<interface><object id=\"window\"/></interface>"},
        {"another root", "<object class=\"GtkWindow\" id=\"window\"/>"},
        {"cut short", window + "<child><object class=\"GtkBox\""},
        {"not markup", "window"},
        {"too deep", [] {
             // Forty objects, each with a child, nest 80 elements below the root. All are closed
             // again and use a class accepted elsewhere, which leaves the depth as the fault. The
             // lambda is called on the spot, so the loops can build the text inside the table.
             std::string s = "<interface>";
             for (int i = 0; i < 40; ++i) s += "<object class=\"GtkBox\"><child>";
             for (int i = 0; i < 40; ++i) s += "</child></object>";
             return s + "</interface>";
         }()},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by the case before cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(os::CheckWindowTemplate(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // The same opening passes once its content is in order, so the refusals above do not come from
    // the shared prefix. The reason may be left out of the call.
    EXPECT_TRUE(os::CheckWindowTemplate(window + "<child><object class=\"GtkButton\" id=\"tag1\">"
                                                 "<property name=\"label\">OK</property></object></child>"
                                                 "</object></interface>"));
}

}  // namespace
