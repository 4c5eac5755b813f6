#pragma once

#include <deque>
#include <functional>
#include <unordered_set>

#include <google/protobuf/message.h>

#include "base/bytes.h"
#include "base/value.h"
#include "common/core/loger.h"
#include "resource/core/asset.h"
#include "resource/tables/data_manager.h"

namespace ovix::resource {

class DataLoaderBase;

/// One queued table file. Lives in a shared_ptr.
class LoaderTaskBase : public std::enable_shared_from_this<LoaderTaskBase> {
public:
    virtual ~LoaderTaskBase() = default;

    /// Fetches the file; its arrival goes on with the loader's run.
    virtual void load() {}
    /// Decodes the kept bytes of a deferred file.
    virtual void parse() {}

    std::optional<base::Bytes> data;  ///< Kept for a deferred decode.
    std::string strDbFilePath;
    bool parseFlag = true;          ///< Decode as soon as the file arrives.
    std::int32_t versionType = -1;  ///< The version whose rows are kept; -1 keeps every row.
    bool calcMd5 = false;
    std::function<void()> callBack;  ///< Runs when the file has arrived; may be empty.
    std::shared_ptr<DataLoaderBase> dataLoader;

protected:
    /// Counts the file, once, and starts the next. A callback that throws is logged, and the rest goes on.
    void arrived(std::optional<base::Bytes> bytes);
    /// The file may have arrived already, inside the request.
    void keepUntilArrived(AssetPtr asset) {
        if (!_arrived) _asset = std::move(asset);
    }

private:
    friend class DataLoaderBase;
    AssetPtr _asset;
    bool _arrived = false;
};

/// Loads queued table files one after another through the resource facade, and decodes each as it arrives or after
/// the last. Its rows go to the tables of their types. Serves one run. Lives in a shared_ptr, and keeps itself alive
/// while it runs. Main thread.
class DataLoaderBase : public std::enable_shared_from_this<DataLoaderBase> {
public:
    virtual ~DataLoaderBase() = default;

    /// Queues a file; nothing is fetched before `onStart`. `parse` false defers the decode to after the last file.
    template <class TList, class TItem, class TWrap = void>
    void loadDBFile(std::string strDbFilePath, std::function<void()> callBack = {}, bool parse = true,
                    int versionType = -1);

    /// Starts the run; with nothing queued the completion runs at once.
    virtual void onStart();
    void startLoadNext();
    virtual void decreaseFileCount();
    virtual void notifyLoadEnd() {}
    virtual void onDBFileLoaded() { parseNext(); }
    /// Decodes the deferred files in arrival order, then completes the run.
    void parseNext();

    std::function<void()> _complete;  ///< Set by the owner.
    std::int32_t nDBFileCount = 0;    ///< Queued files that have not arrived yet.
    std::int32_t nNeedDownloadFile = 0;

protected:
    std::unordered_map<std::string, std::string> _hashInfo;
    bool _calcMd5 = false;
    std::deque<std::shared_ptr<LoaderTaskBase>> _loadCbs;
    std::deque<std::shared_ptr<LoaderTaskBase>> _parseCbs;

private:
    friend class LoaderTaskBase;
    void initFinished();
};

class DataLoader final : public DataLoaderBase {
public:
    void onStart() override { DataLoaderBase::onStart(); }
    void decreaseFileCount() override { DataLoaderBase::decreaseFileCount(); }
    void notifyLoadEnd() override {}
    void onDBFileLoaded() override { DataLoaderBase::onDBFileLoaded(); }

    /// Adds the rows of a table message to the tables of TItem (and of TWrap), the first of an id winning.
    template <class TList, class TItem, class TWrap = void>
    static void createDBData(const std::shared_ptr<TList>& dbList);
    /// Replaces those tables with the rows of one version.
    template <class TList, class TItem, class TWrap = void>
    static void createDBData(const std::shared_ptr<TList>& dbList, int versionType);

private:
    void updateProgressBar() {}
};

/// Reading and decoding table files. Main thread.
class DataLoaderUtils {
public:
    using BytesCallback = std::function<void(std::optional<base::Bytes>)>;

    /// Requests the file and, once its handle completes, decodes it at once when `parse` is set, and calls `cb` with
    /// its bytes, none when it could not be read. Returns the handle.
    template <class TList, class TItem, class TWrap = void>
    static AssetPtr loadDBFile(std::string strDbFilePath, BytesCallback cb, bool parse, int versionType);
    /// -1 adds every row; another version replaces the tables with its rows.
    template <class TList, class TItem, class TWrap = void>
    static void parseDBData(const std::optional<base::Bytes>& byData, int versionType);
    /// Null for none. Throws FormatError for bytes that are no such message.
    template <class TList>
    static std::shared_ptr<TList> deserializationDBData(const std::optional<base::Bytes>& data);

    /// A singular scalar field by name, through the descriptor: numbers, bool, text, and enumerations as int. Empty
    /// for null, for a missing field, and for message and repeated fields.
    static base::Value getProperty(const google::protobuf::Message* obj, std::string_view propertyName);
    static void markDbFileLoaded(const std::string& fullPath);
    static bool isDbFileLoaded(std::string_view fullPath);

    /// The rows of a table message, through the descriptors, for the typed fills.
    struct RowVisitor {
        std::function<void(std::uint32_t id, google::protobuf::Message& row)> store;
        bool filtered = false;
        std::uint32_t versionType = 0;
    };
    static void forEachRow(google::protobuf::Message& list, const google::protobuf::Descriptor& rowType,
                           const RowVisitor& visitor);
    /// The load-failure line, or, with an error, the exception line of a file.
    static void logLoadFailure(const std::string& path, const std::exception* error);

private:
    using Decoder = std::function<void(const std::optional<base::Bytes>&)>;
    /// Reads the bytes once the handle completes, and decodes them when there is a decoder.
    static AssetPtr requestFile(std::string path, Decoder decode, BytesCallback cb);
};

template <class TList, class TItem, class TWrap>
class DbLoaderTask final : public LoaderTaskBase {
public:
    void load() override {
        const auto self = std::static_pointer_cast<DbLoaderTask>(shared_from_this());
        keepUntilArrived(DataLoaderUtils::loadDBFile<TList, TItem, TWrap>(
            strDbFilePath, [self](std::optional<base::Bytes> bytes) { self->arrived(std::move(bytes)); }, parseFlag,
            versionType));
    }

    void parse() override {
        try {
            DataLoaderUtils::parseDBData<TList, TItem, TWrap>(data, versionType);
        } catch (const std::exception& error) {
            Loger::Log(std::string("parse exception:") + error.what());
        }
        if (DataManager<TItem>::Instance().size() == 0) Loger::LogError("parse db data is null:" + strDbFilePath);
    }
};

template <class TList, class TItem, class TWrap>
void DataLoaderBase::loadDBFile(std::string strDbFilePath, std::function<void()> callBack, bool parse,
                                int versionType) {
    ++nDBFileCount;
    auto task = std::make_shared<DbLoaderTask<TList, TItem, TWrap>>();
    task->strDbFilePath = std::move(strDbFilePath);
    task->callBack = std::move(callBack);
    task->parseFlag = parse;
    task->versionType = versionType;
    task->calcMd5 = _calcMd5;
    task->dataLoader = shared_from_this();
    _loadCbs.push_back(std::move(task));
}

template <class TList, class TItem, class TWrap>
AssetPtr DataLoaderUtils::loadDBFile(std::string strDbFilePath, BytesCallback cb, bool parse, int versionType) {
    Decoder decode;
    if (parse)
        decode = [versionType](const std::optional<base::Bytes>& bytes) {
            parseDBData<TList, TItem, TWrap>(bytes, versionType);
        };
    return requestFile(std::move(strDbFilePath), std::move(decode), std::move(cb));
}

template <class TList, class TItem, class TWrap>
void DataLoaderUtils::parseDBData(const std::optional<base::Bytes>& byData, int versionType) {
    const std::shared_ptr<TList> list = deserializationDBData<TList>(byData);
    if (!list) return;
    if (versionType == -1)
        DataLoader::createDBData<TList, TItem, TWrap>(list);
    else
        DataLoader::createDBData<TList, TItem, TWrap>(list, versionType);
}

template <class TList>
std::shared_ptr<TList> DataLoaderUtils::deserializationDBData(const std::optional<base::Bytes>& data) {
    if (!data) return nullptr;
    auto list = std::make_shared<TList>();
    if (data->size() > static_cast<std::size_t>(INT32_MAX) ||
        !list->ParseFromArray(data->data(), static_cast<int>(data->size())))
        throw base::FormatError("The bytes are no " + TList::descriptor()->full_name());
    return list;
}

template <class TList, class TItem, class TWrap>
void createRows(const std::shared_ptr<TList>& dbList, DataLoaderUtils::RowVisitor visitor) {
    visitor.store = [&dbList](std::uint32_t id, google::protobuf::Message& row) {
        // Rows share the ownership of their message.
        std::shared_ptr<TItem> item(dbList, &static_cast<TItem&>(row));
        DataManager<TItem>::Instance().addObj(id, item);
        if constexpr (!std::is_void_v<TWrap>) {
            auto wrapper = std::make_shared<TWrap>();
            wrapper->_db = std::move(item);
            DataManager<TWrap>::Instance().addObj(id, std::move(wrapper));
        }
    };
    DataLoaderUtils::forEachRow(*dbList, *TItem::descriptor(), visitor);
}

template <class TList, class TItem, class TWrap>
void DataLoader::createDBData(const std::shared_ptr<TList>& dbList) {
    if (dbList) createRows<TList, TItem, TWrap>(dbList, {});
}

template <class TList, class TItem, class TWrap>
void DataLoader::createDBData(const std::shared_ptr<TList>& dbList, int versionType) {
    if (!dbList || !dbList->GetDescriptor()->FindFieldByName("datas")) return;
    DataManager<TItem>::Instance().clear();
    if constexpr (!std::is_void_v<TWrap>) DataManager<TWrap>::Instance().clear();
    createRows<TList, TItem, TWrap>(dbList, {.filtered = true, .versionType = static_cast<std::uint32_t>(versionType)});
}

}  // namespace ovix::resource
