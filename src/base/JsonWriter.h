// Writes a JSON document (RFC 8259) as text, two blanks of indentation per
// level, one member or element per line, so that files of it compare line
// by line. Strings are escaped; text that is not valid UTF-8 is taken as
// ISO-8859-1, each byte above 127 written as \u00XX, so the document is
// always valid UTF-8. Numbers that are not finite are written as null.
//
// The calls must make a well-formed document: a value or a Begin after a
// Key inside an object, values and Begins inside an array, one value at
// the top. Nothing checks it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CJsonWriter {
public:
    CJsonWriter() = default;
    virtual ~CJsonWriter() = default;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the object being written.
    void Key(const std::string& key);
    void String(const std::string& text);
    // Up to ten significant digits.
    void Number(double value);
    void Integer(int64_t value);
    void Bool(bool value);
    void Null();

    // Key and value in one call.
    void Member(const std::string& key, const std::string& text);
    void Member(const std::string& key, const char* text);
    void Member(const std::string& key, double value);
    void Member(const std::string& key, int64_t value);
    void Member(const std::string& key, uint32_t value);
    void Member(const std::string& key, bool value);

    // The document, with a line end after the last closing bracket.
    std::string Text() const { return m_text + "\n"; }

    // text as a JSON string, quotes included.
    static std::string Quoted(const std::string& text);

private:
    // The separator and indentation before a member or element.
    void BeforeValue();
    void Begin(char bracket);
    void End(char bracket);

    std::string m_text;
    std::vector<bool> m_empty;  // per open level: nothing written in it yet
    bool m_afterKey = false;
};
