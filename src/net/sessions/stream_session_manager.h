#pragma once

#include "net/sessions/message_manager.h"
#include "net/sessions/packetizer.h"

namespace Tavrin::Net {

/// A session whose connection delivers a stream of frames. An impossible length closes it with `ConnectionError`.
class StreamSessionManager : public MessageManager {
public:
    void Update() override;

    using MessageManager::Send;
    /// A stream has no channels, so this is a plain send.
    void Send(const IO::ByteBufferPtr& buffer, std::uint8_t, int) override { Send(buffer); }

protected:
    void OnInitialize() override;
    void OnConnectionConnecting() override;
    void OnConnectionPacketReceived(const IO::ByteBufferPtr& chunk) override;
    virtual std::unique_ptr<StreamPacketizer> createStreamPacketizer() { return std::make_unique<StreamPacketizer>(); }

private:
    void deliverPackets();

    std::unique_ptr<StreamPacketizer> _packetizer;
};

class TcpSessionManager : public StreamSessionManager {
protected:
    void OnInitialize() override;
};

class KcpSessionManager : public StreamSessionManager {
protected:
    void OnInitialize() override;
};

}  // namespace Tavrin::Net
