/*
 * Loads table files one after another, parses those kept for later, and offers helpers that read
 * and walk protobuf rows. onStart starts the first task; each arrival lowers the file count and
 * starts the next task, and the arrival that brings the count to zero calls onDBFileLoaded.
 * parseNext works through the tasks kept for parsing and ends with initFinished. A failed load
 * counts as an arrival, so one bad file does not hold up the rest. nDBFileCount must match the
 * number of queued tasks before the start, or zero is reached at the wrong time.
 */
#include "resource/tables/data_loader.h"

#include "base/immortal.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// The transparent hash lets isDbFileLoaded look up a string_view without building a string.
std::unordered_set<std::string, base::TextHash, std::equal_to<>>& loadedDbFiles() {
    static base::Immortal<std::unordered_set<std::string, base::TextHash, std::equal_to<>>> _loadedDbFiles;
    return *_loadedDbFiles;
}

/// A key or a version. Throws FormatError for a field that holds no unsigned number.
std::uint32_t readUInt32(const Message& row, const FieldDescriptor& field) {
    // Protobuf's reflection aborts the process when the getter does not fit the field, so the type
    // is checked first and a mismatch becomes an exception.
    if (field.is_repeated() || field.cpp_type() != FieldDescriptor::CPPTYPE_UINT32)
        throw base::FormatError("The field " + field.full_name() + " is no uint32");
    return row.GetReflection()->GetUInt32(row, &field);
}

}  // namespace

// Ends the task's load; `bytes` is empty after a failure. Just the first call counts, so a load
// that throws after its file has arrived cannot lower the count twice.
void LoaderTaskBase::arrived(std::optional<base::Bytes> bytes) {
    if (std::exchange(_arrived, true)) return;
    _asset = nullptr;
    // Holds the task to the end of the method, since the load queue has already let go of it.
    const auto self = shared_from_this();
    // Marks the arrival, not its success: a file that failed is marked too.
    DataLoaderUtils::markDbFileLoaded(strDbFilePath);
    if (callBack) {
        try {
            callBack();
        } catch (const std::exception& error) {
            DataLoaderUtils::logLoadFailure(strDbFilePath, &error);
        }
    }
    // Queued before the count goes down, because the last file calls onDBFileLoaded from inside
    // decreaseFileCount. With parseFlag set the bytes are dropped and nothing is queued.
    if (!parseFlag) {
        data = std::move(bytes);
        dataLoader->_parseCbs.push_back(self);
    }
    const auto loader = std::exchange(dataLoader, nullptr);
    loader->decreaseFileCount();
    loader->startLoadNext();
}

// With no files the run finishes directly, without passing through onDBFileLoaded.
void DataLoaderBase::onStart() {
    if (!_loadCbs.empty())
        startLoadNext();
    else
        initFinished();
}

void DataLoaderBase::startLoadNext() {
    if (_loadCbs.empty()) return;
    const std::shared_ptr<LoaderTaskBase> task = _loadCbs.front();
    // Taken off the queue before load, which may arrive at once and come back here for the next
    // task.
    _loadCbs.pop_front();
    try {
        task->load();
    } catch (const std::exception& error) {
        Loger::Error("startLoadNext:{0} stack:", error.what());
        // Counted as arrived, so that the run still completes.
        task->arrived(std::nullopt);
    }
}

void DataLoaderBase::decreaseFileCount() {
    // With three files the count goes 2, 1, 0, and only the third arrival gets past this line.
    if (--nDBFileCount != 0) return;
    nNeedDownloadFile = 0;
    onDBFileLoaded();
}

// Parses the whole queue in one call. A null task is skipped and a parse error is logged, so the
// remaining tasks still run before initFinished. `self` keeps the loader alive through the
// completion callback.
void DataLoaderBase::parseNext() {
    const auto self = shared_from_this();
    while (!_parseCbs.empty()) {
        const std::shared_ptr<LoaderTaskBase> task = std::move(_parseCbs.front());
        _parseCbs.pop_front();
        if (!task) continue;
        try {
            task->parse();
        } catch (const std::exception& error) {
            Loger::Error("{0}", error.what());
        }
    }
    initFinished();
}

void DataLoaderBase::initFinished() {
    if (_complete) _complete();
}

// Gives an empty value for a null message, an unknown name, a repeated field or a nested message.
// An unset field gives its protobuf default, and an enum gives its number.
base::Value DataLoaderUtils::getProperty(const Message* obj, std::string_view propertyName) {
    if (!obj) return {};
    const FieldDescriptor* field = obj->GetDescriptor()->FindFieldByName(std::string(propertyName));
    if (!field || field->is_repeated()) return {};
    const auto* reflection = obj->GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: return reflection->GetInt32(*obj, field);
        case FieldDescriptor::CPPTYPE_INT64: return reflection->GetInt64(*obj, field);
        case FieldDescriptor::CPPTYPE_UINT32: return reflection->GetUInt32(*obj, field);
        case FieldDescriptor::CPPTYPE_UINT64: return reflection->GetUInt64(*obj, field);
        case FieldDescriptor::CPPTYPE_DOUBLE: return reflection->GetDouble(*obj, field);
        case FieldDescriptor::CPPTYPE_FLOAT: return reflection->GetFloat(*obj, field);
        case FieldDescriptor::CPPTYPE_BOOL: return reflection->GetBool(*obj, field);
        case FieldDescriptor::CPPTYPE_ENUM: return reflection->GetEnumValue(*obj, field);
        case FieldDescriptor::CPPTYPE_STRING: return reflection->GetString(*obj, field);
        case FieldDescriptor::CPPTYPE_MESSAGE: return {};
    }
    return {};
}

void DataLoaderUtils::markDbFileLoaded(const std::string& fullPath) { loadedDbFiles().insert(fullPath); }
bool DataLoaderUtils::isDbFileLoaded(std::string_view fullPath) { return loadedDbFiles().contains(fullPath); }

void DataLoaderUtils::logLoadFailure(const std::string& path, const std::exception* error) {
    if (error)
        Loger::LogError("加载配置文件出现异常:" + path + "异常..." + error->what());
    else
        Loger::LogError("加载配置文件:" + path + "失败...");
}

// `decode` runs only on bytes that were read, and before `cb`. `cb` runs after a failure too, with
// no bytes if the file could not be read, so a caller that counts arrivals is not left waiting.
AssetPtr DataLoaderUtils::requestFile(std::string path, Decoder decode, BytesCallback cb) {
    AssetPtr asset = ResourceManager::LoadAsset(path);
    asset->addCompleted([path, decode = std::move(decode), cb = std::move(cb)](const AssetPtr& loaded) {
        std::optional<base::Bytes> bytes;
        try {
            bytes = loaded->ReadAllBytes();
            if (!bytes)
                logLoadFailure(path, nullptr);
            else if (decode)
                decode(bytes);
        } catch (const std::exception& error) {
            logLoadFailure(path, &error);
        }
        if (cb) cb(std::move(bytes));
    });
    return asset;
}

// Hands the rows of the repeated field "datas" to the visitor, with idHex as the key. A list
// without such a field of exactly `rowType` is passed over silently. A filtered visitor gets only
// its own version: with versionType 2 and rows of versions 1, 2 and 2, it stores the last two.
void DataLoaderUtils::forEachRow(Message& list, const google::protobuf::Descriptor& rowType,
                                 const RowVisitor& visitor) {
    // The descriptors are looked up once per file.
    const FieldDescriptor* datas = list.GetDescriptor()->FindFieldByName("datas");
    if (!datas || !datas->is_repeated() || datas->message_type() != &rowType) return;
    const FieldDescriptor* idHex = rowType.FindFieldByName("idHex");
    // Without a key no row can be stored: an unfiltered walk logs this and ends, a filtered one
    // throws.
    if (!idHex) {
        if (!visitor.filtered) {
            Loger::LogError("未找到idHex字段 类型:" + rowType.full_name());
            return;
        }
        throw base::FormatError("未找到idHex字段 类型:" + rowType.full_name());
    }
    // Also null for an unfiltered walk, which does not read it. In a filtered walk null means that
    // the rows are logged and skipped.
    const FieldDescriptor* version = visitor.filtered ? rowType.FindFieldByName("versionType") : nullptr;
    const auto* reflection = list.GetReflection();
    const int count = reflection->FieldSize(list, datas);
    for (int index = 0; index < count; ++index) {
        // Refers into the list and is no copy, so it must not be used after the list is gone.
        Message& row = *reflection->MutableRepeatedMessage(&list, datas, index);
        const std::uint32_t id = readUInt32(row, *idHex);
        if (visitor.filtered) {
            if (!version) {
                Loger::LogError(list.ShortDebugString() + "不存在VersionType字段");
                continue;
            }
            if (readUInt32(row, *version) != visitor.versionType) continue;
        }
        visitor.store(id, row);
    }
}

}  // namespace ovix::resource
