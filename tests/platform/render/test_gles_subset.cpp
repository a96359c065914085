// test_gles_subset.cpp — the game's sources use no OpenGL name that OpenGL ES 3.0 lacks, so
// the one renderer serves desktops and phones. The ES runs of the whole game (gles.* tests) find
// what a frame uses; this finds what a frame might use, in every file under src/, before it runs.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace rl {
namespace {

// Names of desktop OpenGL that ES 3.0 does not have, and what to use instead.
const std::map<std::string, std::string>& DesktopOnly() {
  // Built once, on the first call, then shared by every lookup. A key is matched against a whole
  // identifier, so GL_LINE here does not flag GL_LINES, and each suffixed form that ES lacks needs
  // its own entry. The value is used only as the hint in the failure message.
  static const std::map<std::string, std::string> names = {
      {"glPolygonMode", "ES draws filled polygons only: build lines as thin triangles"},
      {"glDrawBuffer", "ES has glDrawBuffers only"},
      {"glClearDepth", "ES clears depth with glClearDepthf"},
      {"glDepthRange", "ES has glDepthRangef"},
      {"glGetTexImage", "ES cannot read a texture back: attach it to a framebuffer and glReadPixels"},
      {"glGetCompressedTexImage", "ES cannot read a texture back"},
      {"glMapBuffer", "ES 3.0 maps buffers with glMapBufferRange"},
      {"glTexImage1D", "ES has no 1D textures: use a texture one pixel high"},
      {"glPointSize", "ES sets point sizes in the vertex shader (gl_PointSize)"},
      {"glQueryCounter", "ES 3.0 has no timer queries"},
      {"glPrimitiveRestartIndex", "ES restarts at the fixed index (GL_PRIMITIVE_RESTART_FIXED_INDEX)"},
      {"glDispatchCompute", "compute shaders are ES 3.1"},
      {"glTexBuffer", "buffer textures are ES 3.2"},
      {"glVertexAttribLPointer", "ES has no double-precision attributes"},
      {"GL_TEXTURE_1D", "ES has no 1D textures"},
      {"GL_TEXTURE_RECTANGLE", "ES has no rectangle textures"},
      {"GL_TEXTURE_BUFFER", "buffer textures are ES 3.2"},
      {"GL_CLAMP_TO_BORDER", "border clamping is ES 3.2: clamp to edge and keep a clear border in the image"},
      {"GL_TEXTURE_BORDER_COLOR", "border colours are ES 3.2"},
      {"GL_TEXTURE_LOD_BIAS", "ES has no texture LOD bias parameter"},
      {"GL_BGRA", "ES uploads RGBA"},
      {"GL_BGR", "ES uploads RGB or RGBA"},
      {"GL_UNSIGNED_INT_8_8_8_8", "not an ES pixel type"},
      {"GL_UNSIGNED_INT_8_8_8_8_REV", "not an ES pixel type"},
      {"GL_QUADS", "ES draws triangles"},
      {"GL_POLYGON", "ES draws triangles"},
      {"GL_LINE", "a polygon mode: ES draws filled polygons only"},
      {"GL_FILL", "a polygon mode: ES draws filled polygons only"},
      {"GL_TIME_ELAPSED", "ES 3.0 has no timer queries"},
      {"GL_TIMESTAMP", "ES 3.0 has no timer queries"},
      {"GL_SAMPLES_PASSED", "ES 3.0 has GL_ANY_SAMPLES_PASSED only"},
      {"GL_PRIMITIVES_GENERATED", "ES 3.0 counts GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN only"},
      {"GL_PRIMITIVE_RESTART", "ES restarts at the fixed index (GL_PRIMITIVE_RESTART_FIXED_INDEX)"},
      {"GL_PROGRAM_POINT_SIZE", "ES always takes gl_PointSize"},
      {"GL_LINE_SMOOTH", "ES has no smoothed lines"},
      {"GL_POLYGON_SMOOTH", "ES has no smoothed polygons"},
      {"GL_MULTISAMPLE", "ES cannot switch multisampling off"},
      {"GL_FRAMEBUFFER_SRGB", "ES converts by the framebuffer's format, without a switch"},
      {"GL_TEXTURE_CUBE_MAP_SEAMLESS", "ES filters cube maps seamlessly without a switch"},
      {"GL_CLIP_DISTANCE0", "ES 3.0 has no clip distances"},
      {"GL_DEPTH_CLAMP", "ES 3.0 has no depth clamping"},
      {"GL_DEPTH_COMPONENT32", "ES has 32-bit depth as GL_DEPTH_COMPONENT32F only"},
      {"GL_R16", "ES 3.0 has no 16-bit normalised formats"},
      {"GL_RG16", "ES 3.0 has no 16-bit normalised formats"},
      {"GL_RGB16", "ES 3.0 has no 16-bit normalised formats"},
      {"GL_RGBA16", "ES 3.0 has no 16-bit normalised formats"},
      {"GL_RGBA12", "not an ES format"},
      {"GL_RGB10", "not an ES format"},
      {"GL_DOUBLE", "ES has no double-precision data"},
      {"GL_GEOMETRY_SHADER", "geometry shaders are ES 3.2"},
      {"GL_TESS_CONTROL_SHADER", "tessellation is ES 3.2"},
      {"GL_TESS_EVALUATION_SHADER", "tessellation is ES 3.2"},
      {"GL_COMPUTE_SHADER", "compute shaders are ES 3.1"},
  };
  return names;
}

// The text without its comments (so that a comment may say what is not used).
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // compare() clamps its length at the end of the text, so a lone last slash simply differs from
    // "//" and nothing is read out of range.
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
      // The loop's ++i steps over the newline that ended the comment, so it is written here.
      // Without it every later line number in the report would be one too small.
      if (i < text.size()) out += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      // Line breaks inside a block comment are kept for the same reason: a comment over three
      // lines leaves two newlines. For an unclosed comment `end` is npos, the largest size_t, so
      // min() stops at the end of the text.
      for (size_t j = i; j < std::min(end, text.size()); ++j)
        if (text[j] == '\n') out += '\n';
      // `end + 1` is the closing slash, and the loop's ++i then moves past it. An unclosed comment
      // swallows the rest of the text and ends the loop.
      i = end == std::string::npos ? text.size() : end + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Every desktop-only name in the text, as "LINE: NAME (what instead)".
std::string DesktopOnlyNamesIn(const std::string& text) {
  const std::string code = WithoutComments(text);
  std::string found;
  int line = 1;
  // No step in the loop header: each path moves `i` itself, by one character or by a whole word.
  for (size_t i = 0; i < code.size();) {
    // std::isalnum is undefined for negative values, which bytes of non-ASCII text have where char
    // is signed; hence the cast here and below.
    const unsigned char c = static_cast<unsigned char>(code[i]);
    // A newline cannot be part of a word, so each one passes through here and `line` is right when
    // a word is looked up.
    if (c == '\n') ++line;
    if (!std::isalnum(c) && c != '_') {
      ++i;
      continue;
    }
    // Takes the longest run of name characters, so a name is looked up whole: glClearDepthf is one
    // word and does not match the entry glClearDepth.
    size_t end = i;
    while (end < code.size() && (std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_')) ++end;
    const std::string word = code.substr(i, end - i);
    // Each occurrence adds its own line, so a name used twice is listed twice.
    if (auto it = DesktopOnly().find(word); it != DesktopOnly().end())
      found += "  line " + std::to_string(line) + ": " + word + " (" + it->second + ")\n";
    i = end;
  }
  return found;
}

TEST(GlesSubset, TheCheckFindsDesktopOnlyNamesButNotInCommentsOrLongerNames) {
  // Three source lines mixing real uses, names inside both kinds of comment, and allowed names
  // that begin with a forbidden one.
  const std::string text =
      "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);  // GL_QUADS in a comment\n"
      "/* glGetTexImage */ glClearDepthf(1); glDrawBuffers(1, &b);\n"
      "glEnable(GL_PRIMITIVE_RESTART_FIXED_INDEX); glTexParameteri(t, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);\n";
  const std::string found = DesktopOnlyNamesIn(text);
  EXPECT_NE(found.find("line 1: glPolygonMode"), std::string::npos) << found;
  // The trailing space, which the report puts before the bracketed hint, pins the end of the name.
  EXPECT_NE(found.find("line 1: GL_LINE "), std::string::npos) << found;
  EXPECT_NE(found.find("line 3: GL_CLAMP_TO_BORDER"), std::string::npos) << found;
  // The ": " before and the space after match only a reported name, not a longer name or a mention
  // inside a hint.
  for (const char* allowed : {"GL_QUADS", "glGetTexImage", "glClearDepth", "glDrawBuffer", "GL_PRIMITIVE_RESTART"})
    EXPECT_EQ(found.find(std::string(": ") + allowed + " "), std::string::npos) << allowed << " in\n" << found;
}

TEST(GlesSubset, NoSourceFileUsesWhatOpenGlEs3Lacks) {
  const auto src = std::filesystem::path(REDLINE_SOURCE_CONTENT_DIR).parent_path() / "src";
  // Must stop the test here, because the directory iterator below throws on a missing directory.
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  std::string report;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    // Only these two extensions are read, compared exactly; a source file with another one needs
    // adding here to be checked.
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    // A file gets a heading, its path relative to src, only when something was found in it, so an
    // empty report means no findings.
    if (const std::string found = DesktopOnlyNamesIn(text.str()); !found.empty())
      report += std::filesystem::relative(entry.path(), src).string() + ":\n" + found;
  }
  // Guards against passing for want of input: with few or no files read, the report would be empty
  // too.
  EXPECT_GT(files, 100) << "the sources were not found under " << src;
  // Checked once after the walk, so a single run lists the findings of all files.
  EXPECT_TRUE(report.empty()) << "OpenGL names that OpenGL ES 3.0 lacks (the game must run on phones):\n" << report;
}

}  // namespace
}  // namespace rl
