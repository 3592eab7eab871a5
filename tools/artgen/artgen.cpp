// Encodes the art sources listed in screen/art/catalogue.txt into the constant picture and font
// tables the program links: artgen <catalogue.txt> <output.cpp>.

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "tools/artgen/art_source.h"
#include "tools/artgen/encode.h"

namespace tolva::art {
namespace {

// Holds one catalogue line of the form "kind symbol file", with the file resolved against the
// catalogue's directory.
struct Entry {
  std::string kind;    // picture, card, small or font
  std::string symbol;  // C++ name of a picture or font, or the index of a card or small card
  std::filesystem::path file;
};

// Skips blank lines and lines whose first word starts with "//". A "capitals" line sets the
// out-parameter instead of adding an entry, and the last such line wins. Any other line needs
// three words or it throws. The kind is not checked here; generate rejects unknown kinds.
std::vector<Entry> readCatalogue(const std::filesystem::path& file,
                                 std::filesystem::path& capitals) {
  std::ifstream in(file);
  if (!in)
    throw std::runtime_error(file.string() + ": cannot open");
  std::vector<Entry> entries;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Entry entry;
    if (!(words >> entry.kind) || entry.kind.starts_with("//"))
      continue;
    std::string name;
    if (entry.kind == "capitals") {
      words >> name;
      capitals = file.parent_path() / name;
      continue;
    }
    words >> entry.symbol >> name;
    if (name.empty())
      throw std::runtime_error(file.string() + ": incomplete line: " + line);
    entry.file = file.parent_path() / name;
    entries.push_back(entry);
  }
  return entries;
}

void writeBytes(std::ostream& out, const std::string& name,
                const std::vector<std::uint8_t>& bytes) {
  // Emits a C++ array of decimal values, 16 per line, each followed by a comma.
  out << "constexpr std::uint8_t " << name << "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
  }
  out << "\n};\n";
}

// Only double quotes and backslashes are escaped.
std::string cppStringLiteral(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      result += '\\';
    result += c;
  }
  return result + "\"";
}

// Output is collected in three separate streams so it can be written in dependency order: byte
// arrays, then the objects that name them, then catalogue rows that take their addresses. cards
// and smallCards hold object names by slot and stay empty until filled.
struct Generated {
  std::ostringstream data;       // byte arrays, in an anonymous namespace
  std::ostringstream objects;    // Picture and BitmapFont objects
  std::ostringstream catalogue;  // CatalogueEntry rows
  std::string cards[19];
  std::string smallCards[5];
};

// `index` is shared with fonts so that every byte-array name is distinct. For card and small
// entries, the symbol is a slot number below 19 or 5, and std::stoi throws on a non-number, which
// main reports. For example, card "7" becomes the object cardPicture7 with the title "card 7
// <name>". These objects sit in an anonymous namespace and are reached only through the lookup
// tables. A plain picture uses its symbol as both object name and title.
void addPicture(Generated& out, const Entry& entry, const FontSource& capitals, int index) {
  PictureSource source = readPicture(entry.file);
  if (source.isCard)
    composeCard(source, capitals);
  const std::string bytes = "pictureBytes" + std::to_string(index);
  writeBytes(out.data, bytes, encodePicture(source.grid));
  std::string object = entry.symbol;
  std::string title = entry.symbol;
  if (entry.kind == "card" || entry.kind == "small") {
    const int slot = std::stoi(entry.symbol);
    const int limit = entry.kind == "card" ? 19 : 5;
    if (slot < 0 || slot >= limit)
      throw std::runtime_error(entry.file.string() + ": bad index");
    object = (entry.kind == "card" ? "cardPicture" : "smallCardPicture") + entry.symbol;
    (entry.kind == "card" ? out.cards[slot] : out.smallCards[slot]) = object;
    title = entry.kind == "card" ? "card " + entry.symbol + " " + source.name
                                 : "SmallCardPicture " + source.name;
    out.objects << "namespace {\n";
  }
  out.objects << "const Picture " << object << "{" << bytes << "};\n";
  if (entry.kind == "card" || entry.kind == "small")
    out.objects << "}  // namespace\n";
  // Every picture kind gets a catalogue row holding its title, address, width and height. Fonts
  // get none.
  out.catalogue << "      {" << cppStringLiteral(title) << ", &" << object << ", "
                << source.grid.width << ", " << source.grid.height << "},\n";
}

void addFont(Generated& out, const Entry& entry, int index) {
  const std::string bytes = "fontBytes" + std::to_string(index);
  writeBytes(out.data, bytes, encodeFont(readFont(entry.file), entry.file.string()));
  out.objects << "const BitmapFont " << entry.symbol << "{" << bytes << "};\n";
}

// Emits a lookup function whose out-of-range indexes return `fallback`. Passing "*table[0]" makes
// small cards fall back to slot 0. It throws if any slot is empty, so the catalogue must list
// every card 0-18 and every small card 0-4.
void writeTable(std::ostream& out, const char* function, const char* fallback,
                const std::string* objects, int count) {
  out << "const Picture& " << function << "(int index) {\n"
      << "  static constexpr const Picture* table[] = {";
  for (int i = 0; i < count; ++i) {
    if (objects[i].empty())
      throw std::runtime_error(std::string(function) + ": missing entry");
    out << "&" << objects[i] << ", ";
  }
  out << "};\n  if (index < 0 || index >= " << count << ") return " << fallback << ";\n"
      << "  return *table[index];\n}\n\n";
}

void generate(const std::filesystem::path& catalogueFile, std::ostream& out) {
  std::filesystem::path capitalsFile;
  const auto entries = readCatalogue(catalogueFile, capitalsFile);
  // The capitals font is read once, before any entry, because composeCard needs it for every card.
  const FontSource capitals = readFont(capitalsFile);
  Generated gen;
  int index = 0;
  for (const auto& entry : entries) {
    if (entry.kind == "font") {
      addFont(gen, entry, index++);
    } else if (entry.kind == "picture" || entry.kind == "card" || entry.kind == "small") {
      addPicture(gen, entry, capitals, index++);
    } else {
      throw std::runtime_error(catalogueFile.string() + ": unknown kind " + entry.kind);
    }
  }
  // The generated file has data in an anonymous namespace, then the objects, then the two lookup
  // functions, and finally pictureCatalogue.
  out << "// Generated by artgen from " << catalogueFile.filename().string()
      << ". Edit the sources, not this file.\n"
      << "#include <cstdint>\n\n#include \"screen/bitmap_font.h\"\n"
      << "#include \"screen/picture_catalogue.h\"\n\nnamespace tolva {\nnamespace {\n"
      << gen.data.str() << "}  // namespace\n\n"
      << gen.objects.str() << "\n";
  writeTable(out, "cardFacePicture", "BlankCardPicture", gen.cards, 19);
  writeTable(out, "smallCardPicture", "*table[0]", gen.smallCards, 5);
  out << "std::span<const CatalogueEntry> pictureCatalogue() {\n"
      << "  static constexpr CatalogueEntry entries[] = {\n"
      << gen.catalogue.str() << "  };\n  return entries;\n}\n\n}  // namespace tolva\n";
}

}  // namespace
}  // namespace tolva::art

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: artgen <catalogue.txt> <output.cpp>\n";
    // Exit code 2 means bad usage, and 1 means a failure while generating or writing.
    return 2;
  }
  try {
    // The whole output is built in memory first, so if any source fails, the output file is never
    // opened and so never truncated.
    std::ostringstream text;
    tolva::art::generate(argv[1], text);
    std::ofstream out(argv[2]);
    out << text.str();
    // The stream state is checked after writing, which covers both a failure to open and a failed
    // write.
    if (!out)
      throw std::runtime_error(std::string(argv[2]) + ": cannot write");
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
