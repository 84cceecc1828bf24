#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "models/common/base_model.h"
#include "models/common/page_shape.h"
#include "models/common/record_sax.h"

namespace json {

namespace page_detail {

// The page's own keys, in the order its fromJson reads them: the first failing one is the error.
// The first three are the base keys, in the order of their table.
enum TopKey : int { Message, Success, ResponseCode, List, Count, Other };

// Walks the parser's events. Values of known keys are read as they end; a nested value is built as a
// document first (only what a record holds as it came, such as a category pair, is nested). Errors
// wait for the end of the text, so malformed text fails as malformed wherever the first wrong value is.
template <class Page, class Record> class PageSax {
public:
    explicit PageSax(const PageShape<Page, Record>& shape)
        : m_shape(shape)
        , m_record(Record::table)
    {
    }

    bool null() { return scalar(Json(nullptr)); }
    bool boolean(bool value) { return scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return scalar(Json(value)); }
    bool string(Json::string_t& value) { return scalar(Json(value)); }
    bool binary(Json::binary_t& value) { return scalar(Json::binary(std::move(value))); }

    bool start_object(std::size_t size) { return open(true, size); }
    bool start_array(std::size_t size) { return open(false, size); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name)
    {
        if (m_tree)
            return m_tree->key(name);
        if (m_skipTo)
            return true;
        if (m_place == Place::Top)
            m_topKey = topKeyOf(name);
        else
            m_record.key(name);
        return true;
    }

    [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        rethrowParseError(error);
    }

    // After the text parsed: the page, or the first error in the order fromJson meets them.
    Page finish()
    {
        if (m_notObject)
            throw NotAnObject();
        for (auto& error : m_topErrors) {
            if (error)
                throw *error;
        }
        return std::move(m_page);
    }

private:
    // Where the parser is: before the top value, among the page's keys, in the list, in a record.
    enum class Place { Start, Top, List, InRecord, End };

    TopKey topKeyOf(const std::string& name) const
    {
        const auto base = BaseModel::table.fields;
        for (std::size_t i = 0; i < base.size(); ++i) {
            if (name == base[i].key)
                return static_cast<TopKey>(i);
        }
        if (name == m_shape.listKey)
            return List;
        if (name == m_shape.countKey)
            return Count;
        return Other;
    }

    bool open(bool object, std::size_t size)
    {
        if (m_depth >= kMaxNesting)
            throw NestingTooDeep();
        ++m_depth;
        if (m_tree)
            return object ? m_tree->start_object(size) : m_tree->start_array(size);
        if (m_skipTo)
            return true;
        switch (m_place) {
        case Place::Start:
            if (object)
                m_place = Place::Top;
            else
                notAnObject();
            return true;
        case Place::Top:
            if (m_topKey == List && !object) {
                startList();
                return true;
            }
            break;
        case Place::List:
            if (object && !m_listFailed) {
                startRecord();
                return true;
            }
            if (!m_listFailed)
                failRecord(RecordError(Record::table.record, "", "expected object, got array"));
            skip();
            return true;
        case Place::InRecord:
            break;
        case Place::End:
            return true;
        }
        if (!wanted()) {
            skip();
            return true;
        }
        m_tree.emplace(m_built);
        m_treeDepth = m_depth - 1;
        // The builder opens its root itself, so it counts from the value's own level.
        return object ? m_tree->start_object(size) : m_tree->start_array(size);
    }

    bool close()
    {
        --m_depth;
        if (m_tree) {
            m_tree->end_object(); // ends arrays alike: it only leaves the open container
            if (m_depth == m_treeDepth) {
                m_tree.reset();
                deliver(std::move(m_built));
            }
            return true;
        }
        if (m_skipTo) {
            if (m_depth == *m_skipTo)
                m_skipTo.reset();
            return true;
        }
        switch (m_place) {
        case Place::Top:
            m_place = Place::End;
            break;
        case Place::List:
            m_place = Place::Top;
            break;
        case Place::InRecord:
            endRecord();
            break;
        default:
            break;
        }
        return true;
    }

    bool scalar(Json&& value)
    {
        if (m_tree)
            return m_tree->value(std::move(value));
        if (m_skipTo)
            return true;
        switch (m_place) {
        case Place::Start:
            notAnObject();
            break;
        case Place::List:
            if (!m_listFailed)
                failRecord(RecordError(Record::table.record, "", "expected object, got " + kindName(value)));
            break;
        case Place::Top:
        case Place::InRecord:
            if (wanted())
                deliver(std::move(value));
            break;
        case Place::End:
            break;
        }
        return true;
    }

    bool wanted() const
    {
        if (m_place == Place::Top)
            return m_topKey != Other;
        return m_place == Place::InRecord && m_record.wanted();
    }

    void skip() { m_skipTo = m_depth - 1; }

    void notAnObject()
    {
        m_notObject = true;
        m_place = Place::End;
    }

    // A whole value of a known key.
    void deliver(Json&& value)
    {
        if (m_place == Place::InRecord) {
            m_record.read(std::move(value));
            return;
        }
        auto& slot = m_topErrors[m_topKey];
        try {
            readTop(std::move(value));
            slot.reset();
        } catch (const RecordError& error) {
            slot.emplace(error);
        }
    }

    void readTop(Json&& value)
    {
        const char* name = Page::table.record;
        switch (m_topKey) {
        case Message:
        case Success:
        case ResponseCode:
            readField(BaseModel::table.fields[static_cast<std::size_t>(m_topKey)],
                      static_cast<BaseModel&>(m_page), std::move(value), name);
            break;
        case Count:
            m_page.*m_shape.count = integerValue(value, name, m_shape.countKey);
            break;
        case List:
            // A list arrives through startList; anything else here is null or the wrong kind.
            m_page.*m_shape.list = std::nullopt;
            m_listFailed = false;
            if (!value.is_null())
                throw RecordError(name, m_shape.listKey, "expected array, got " + kindName(value));
            break;
        case Other:
            break;
        }
    }

    void startList()
    {
        m_page.*m_shape.list = std::vector<Record>();
        m_topErrors[List].reset();
        m_listFailed = false;
        m_index = 0;
        m_place = Place::List;
    }

    void startRecord()
    {
        m_record.start();
        m_place = Place::InRecord;
    }

    void endRecord()
    {
        m_place = Place::List;
        if (const RecordError* error = m_record.error()) {
            failRecord(*error);
            return;
        }
        (m_page.*m_shape.list)->push_back(m_record.take());
        ++m_index;
    }

    // The list fails at its first failing record; what follows it is only parsed.
    void failRecord(const RecordError& error)
    {
        m_topErrors[List].emplace(error.within(Page::table.record, std::string(m_shape.listKey) + "[" +
                                                                       std::to_string(m_index) + "]"));
        m_listFailed = true;
    }

    const PageShape<Page, Record>& m_shape;
    Page m_page;
    Place m_place = Place::Start;
    std::size_t m_depth = 0;
    bool m_notObject = false;

    TopKey m_topKey = Other;
    std::array<std::optional<RecordError>, Other> m_topErrors;

    bool m_listFailed = false;
    std::size_t m_index = 0;

    RecordSax<Record> m_record;

    // A value skipped whole: the level at which it ends.
    std::optional<std::size_t> m_skipTo;
    // A nested value being built, and the level at which it ends.
    std::optional<TreeBuilder> m_tree;
    Json m_built;
    std::size_t m_treeDepth = 0;
};

} // namespace page_detail

} // namespace json
