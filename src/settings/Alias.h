// One alias: a name replaced by its value wherever it occurs in a word.
#pragma once

#include <string>

class CAlias {
public:
    CAlias(const std::string& name, const std::string& value) : m_name(name), m_value(value) {}
    virtual ~CAlias() = default;

    const std::string& Name() const { return m_name; }
    const std::string& Value() const { return m_value; }
    void SetValue(const std::string& value) { m_value = value; }

    // Replaces the first occurrence of the name (ASCII case ignored) inside
    // token by the value. True when it did.
    bool ApplyTo(std::string& token) const;

private:
    std::string m_name;
    std::string m_value;
};
