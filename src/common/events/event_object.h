#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/value.h"

namespace ovix::EventOvix {

/// An event as its handlers see it. It is theirs only for the call: to keep it, they clone it.
class EventBase {
public:
    virtual ~EventBase() = default;

    /// The event's name.
    virtual const std::string& type() const = 0;
    virtual void setType(std::string_view type) = 0;
    virtual const base::Value& target() const = 0;
    virtual void setTarget(base::Value target) = 0;
    virtual const base::Value& data() const = 0;
    virtual void setData(base::Value data) = 0;

    virtual std::shared_ptr<EventBase> clone() const = 0;
};

/// The plain event: a name and a payload. The client never sets its target.
class EventObject : public EventBase {
public:
    static constexpr const char* CHANGE = "change";

    explicit EventObject(std::string_view type, base::Value data = {}) : m_ntype(type), m_data(std::move(data)) {}

    const std::string& type() const override { return m_ntype; }
    void setType(std::string_view type) override { m_ntype = type; }
    const base::Value& target() const override { return target_; }
    void setTarget(base::Value target) override { target_ = std::move(target); }
    const base::Value& data() const override { return m_data; }
    void setData(base::Value data) override { m_data = std::move(data); }

    /// Without the target.
    std::shared_ptr<EventBase> clone() const override { return std::make_shared<EventObject>(m_ntype, m_data); }
    std::string toString() const { return "type" + m_ntype + "data" + (m_data.empty() ? "null" : m_data.toText()); }

private:
    friend class EventDispatcher;

    std::string m_ntype;
    base::Value m_data;
    base::Value target_;
};

}  // namespace ovix::EventOvix
