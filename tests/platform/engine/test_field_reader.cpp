// test_field_reader.cpp — the content field reader: which values each kind accepts, what the
// errors say, when an object is rejected, and that nothing a file holds throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/field_reader.h"

namespace rl::test {
namespace {

using nlohmann::json;

enum class WheelDrive { Front, Rear, All };

// Reads field "k" of {"k": <value>} one way; `shown` is what it stored, for the comparison.
struct Row {
  const char* value;  // JSON text of the field's value, or null for a missing field
  std::function<bool(FieldReader&, std::string& shown)> read;
  bool ok;
  const char* shown;  // what was stored (or left) in the field
  const char* error;  // a fragment of the one error line, or "" for none
  bool rejected;
};

std::function<bool(FieldReader&, std::string&)> F(Need need = Need::Optional) {
  return [need](FieldReader& r, std::string& shown) {
    float f = 7;
    bool ok = r.Float("k", f, need);
    shown = std::to_string(f);
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> I() {
  return [](FieldReader& r, std::string& shown) {
    int i = 7;
    bool ok = r.Int("k", i);
    shown = std::to_string(i);
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> U() {
  return [](FieldReader& r, std::string& shown) {
    uint32_t u = 7;
    bool ok = r.UInt("k", u);
    shown = std::to_string(u);
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> M() {
  return [](FieldReader& r, std::string& shown) {
    uint32_t u = 7;
    bool ok = r.Mask("k", u);
    shown = std::to_string(u);
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> C() {
  return [](FieldReader& r, std::string& shown) {
    Color c{0, 0, 0, 0};
    bool ok = r.Color("k", c);
    shown = std::to_string(c.r) + " " + std::to_string(c.a);
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> D(Need need = Need::Optional) {
  return [need](FieldReader& r, std::string& shown) {
    WheelDrive d = WheelDrive::All;
    bool ok = r.Choice("k", d, {{"FWD", WheelDrive::Front}, {"RWD", WheelDrive::Rear}, {"AWD", WheelDrive::All}}, need);
    shown = std::to_string(int(d));
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> L() {
  return [](FieldReader& r, std::string& shown) {
    std::vector<float> list{7};
    bool ok = r.List("k", list);
    shown = std::to_string(list.size());
    return ok;
  };
}
std::function<bool(FieldReader&, std::string&)> S(Need need) {
  return [need](FieldReader& r, std::string& shown) {
    // A nested object: {"k": {"damper": ...}}.
    FieldReader spring = r.Section("k", need);
    float damper = 7;
    bool ok = spring.Float("damper", damper);
    shown = std::to_string(damper);
    return ok;
  };
}

TEST(FieldReader, EachKindAcceptsItsValuesAndNamesTheFieldOfAnyOther) {
  const Row rows[] = {
      // numbers: finite, within float range; whole numbers convert
      {"2.5", F(), true, "2.500000", "", false},
      {"3", F(), true, "3.000000", "", false},
      {"\"2.5\"", F(), false, "7.000000", "field \"k\": expected a number", false},
      {"1e39", F(), false, "7.000000", "expected a number", false},
      {"-1e300", F(), false, "7.000000", "expected a number", false},
      {"true", F(), false, "7.000000", "expected a number", false},
      {nullptr, F(), false, "7.000000", "", false},
      {nullptr, F(Need::Required), false, "7.000000", "field \"k\": missing, expected a number", true},
      {"null", F(Need::Required), false, "7.000000", "expected a number", true},
      // whole numbers must fit, never wrap
      {"-5", I(), true, "-5", "", false},
      {"2.5", I(), false, "7", "expected a whole number", false},
      {"3000000000", I(), false, "7", "out of range", false},
      {"18446744073709551615", I(), false, "7", "out of range", false},
      {"4294967295", U(), true, "4294967295", "", false},
      {"4294967296", U(), false, "7", "from 0 to 4294967295", false},
      {"-1", U(), false, "7", "from 0 to 4294967295", false},
      // masks: -1 is every bit, as content writes "every layer"
      {"-1", M(), true, "4294967295", "", false},
      {"256", M(), true, "256", "", false},
      {"5000000000", M(), false, "7", "bit n for layer n", false},
      {"-3000000000", M(), false, "7", "bit n for layer n", false},
      // colours: three or four finite numbers, alpha 1 when left out
      {"[0.5, 0, 0]", C(), true, "0.500000 1.000000", "", false},
      {"[0.5, 0, 0, 0.25]", C(), true, "0.500000 0.250000", "", false},
      {"[1, 0]", C(), false, "0.000000 0.000000", "expected a colour", false},
      {"[1, \"0\", 0]", C(), false, "0.000000 0.000000", "expected a colour", false},
      {"[1, 0, 0, 1, 1]", C(), false, "0.000000 0.000000", "expected a colour", false},
      // names from a fixed set
      {"\"RWD\"", D(), true, "1", "", false},
      {"\"XWD\"", D(), false, "2", "field \"k\": expected \"FWD\", \"RWD\" or \"AWD\", got \"XWD\"", false},
      {"4", D(Need::Required), false, "2", "got 4", true},
      // lists: one bad entry makes the list bad and names the entry
      {"[1, 2, 3]", L(), true, "3", "", false},
      {"[1, \"x\", 3]", L(), false, "1", "field \"k\"[1]: expected a number", false},
      {"{}", L(), false, "1", "expected a list, each entry a number", false},
      // nested objects: the field path names both levels
      {"{\"damper\": 2}", S(Need::Optional), true, "2.000000", "", false},
      {"{\"damper\": \"soft\"}", S(Need::Optional), false, "7.000000", "field \"k\".\"damper\": expected a number",
       false},
      {"[2]", S(Need::Required), false, "7.000000", "field \"k\": expected an object of fields", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value ? row.value : "(missing)");
    const json data = row.value ? json::parse(std::string("{\"k\": ") + row.value + "}") : json::object();
    ContentErrors errors("Misc/Thing.json");
    FieldReader r(data, errors, "Thing/Part", "part");
    std::string shown;
    EXPECT_EQ(row.read(r, shown), row.ok);
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(r.rejected(), row.rejected);
    if (!*row.error) {
      EXPECT_TRUE(errors.empty()) << errors.errors().front();
      continue;
    }
    ASSERT_EQ(errors.errors().size(), 1u);
    const std::string& line = errors.errors().front();
    EXPECT_EQ(line.rfind("Misc/Thing.json: object \"Thing/Part\", field \"k\"", 0), 0u) << line;
    EXPECT_NE(line.find(row.error), std::string::npos) << line;
    EXPECT_EQ(line.find("the part is left out") != std::string::npos, row.rejected) << line;
  }
}

TEST(FieldReader, AnOwnObjectIsRejectedWithoutRejectingItsHolder) {
  const json data = json::parse(R"({"mesh": {"shape": 5}, "size": 2})");
  ContentErrors errors("Misc/Thing.json");
  FieldReader r(data, errors, "Thing", "thing");
  FieldReader mesh = r.Field("mesh").Own("mesh");
  std::string shape;
  EXPECT_FALSE(mesh.String("shape", shape, Need::Required));
  EXPECT_TRUE(mesh.rejected());
  EXPECT_FALSE(r.rejected());
  float size = 0;
  EXPECT_TRUE(r.Float("size", size));
  ASSERT_EQ(errors.errors().size(), 1u);
  EXPECT_NE(errors.errors()[0].find("field \"mesh\".\"shape\": expected a string (the mesh is left out)"),
            std::string::npos)
      << errors.errors()[0];
}

TEST(FieldReader, ValuesOfEveryShapeNeverThrow) {
  // Every kind read from every shape of value: nothing throws, and wrong shapes are errors.
  const char* values[] = {"null",
                          "true",
                          "-1",
                          "18446744073709551615",
                          "1.5e308",
                          "\"text\"",
                          "[]",
                          "[1, [2], {\"a\": 3}]",
                          "{\"k\": {\"k\": 1}}"};
  for (const char* v : values) {
    SCOPED_TRACE(v);
    const json data = json::parse(std::string("{\"k\": ") + v + "}");
    ContentErrors errors;
    FieldReader r(data, errors, "Thing");
    float f;
    int i;
    uint32_t u;
    bool b;
    std::string s;
    Color c;
    Vec2 v2;
    Vec3 v3;
    Vec4 v4;
    Quat q;
    std::vector<Vec3> list;
    EXPECT_NO_THROW({
      r.Float("k", f);
      r.Int("k", i);
      r.UInt("k", u);
      r.Mask("k", u);
      r.Bool("k", b);
      r.String("k", s);
      r.Color("k", c);
      r.Vec2("k", v2);
      r.Vec3("k", v3);
      r.Vec4("k", v4);
      r.Euler("k", q);
      r.List("k", list);
      r.Object("k");  // no template here: an error, not a crash
      FieldReader inner = r.Section("k");
      inner.Float("k", f);
      FieldReader item = r.Item("k", 1);
      item.Int("", i);
      r.Keys();
    });
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
}  // namespace rl::test
