#pragma once
// What the picture suites share: a recording cloud disk put behind the three
// NetDisk calls, a loopback file server for the public addresses, and a store
// with the shop's pictures folder and picture rows made straight at the service.
#include "../client/TradeFixture.h"

#include "client/LocalService.h"
#include "cloud/NetDisk.h"
#include "products/ProductPictures.h"

#include <platform/CodePage.h>
#include <platform/Files.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

inline std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The cloud disk as the pictures see it: every call recorded; uploads get the
// ids "folder-pics" / "file-<n>" and an address on the file server; failures by choice.
class RecordingNetDisk : public INetDisk {
  public:
    struct Call {
        std::string op; // "url", "upload", "delete"
        int kind = 0;
        std::string arg;  // file id, or the local path of an upload
        std::string name; // the cloud name of an upload
    };

    explicit RecordingNetDisk(std::string baseUrl) : m_baseUrl(std::move(baseUrl)) { m_previous = SetNetDisk(this); }
    ~RecordingNetDisk() override { SetNetDisk(m_previous); }
    RecordingNetDisk(const RecordingNetDisk&) = delete;
    RecordingNetDisk& operator=(const RecordingNetDisk&) = delete;

    BOOL GetPublicUrl(const CString& strFileId, CString& strUrl, CString& strError) override
    {
        std::lock_guard hold(m_lock);
        m_calls.push_back({"url", 0, U8(strFileId), {}});
        if (m_failUrl.count(U8(strFileId))) {
            strError = u"获取图片公共URL失败，请检查网络是否畅通！\n";
            return FALSE;
        }
        strUrl = CString(platform::Utf8ToWide(m_baseUrl + "/files/" + U8(strFileId) + ".jpg"));
        return TRUE;
    }
    BOOL UploadPicture(int nKind, const CString& strLocalPath, const CString& strCloudName, CString& strFolderId,
                       CString& strFileId, CString& strUrl, CString& strError) override
    {
        std::lock_guard hold(m_lock);
        m_calls.push_back({"upload", nKind, U8(strLocalPath), U8(strCloudName)});
        const int n = ++m_uploads;
        if (m_failUploadsFrom > 0 && n >= m_failUploadsFrom) {
            strError = u"上传失败";
            return FALSE;
        }
        strFolderId = u"folder-pics";
        strFileId.Format(u"file-%d", n);
        strUrl = CString(platform::Utf8ToWide(m_baseUrl + "/files/" + U8(strFileId) + ".jpg"));
        return TRUE;
    }
    BOOL DeleteFile(int nKind, const CString& strFileId, CString& strError) override
    {
        std::lock_guard hold(m_lock);
        m_calls.push_back({"delete", nKind, U8(strFileId), {}});
        if (m_failDelete.count(U8(strFileId))) {
            strError = u"删除文件失败\n";
            return FALSE;
        }
        return TRUE;
    }

    void FailUrlFor(const std::string& fileId)
    {
        std::lock_guard hold(m_lock);
        m_failUrl.insert(fileId);
    }
    void FailDeleteOf(const std::string& fileId)
    {
        std::lock_guard hold(m_lock);
        m_failDelete.insert(fileId);
    }
    // Uploads from the n-th on fail (1: all).
    void FailUploadsFrom(int n)
    {
        std::lock_guard hold(m_lock);
        m_failUploadsFrom = n;
    }

    std::vector<Call> Calls() const
    {
        std::lock_guard hold(m_lock);
        return m_calls;
    }
    std::vector<Call> Calls(const std::string& op) const
    {
        std::vector<Call> found;
        for (const Call& call : Calls())
            if (call.op == op)
                found.push_back(call);
        return found;
    }
    void ClearCalls()
    {
        std::lock_guard hold(m_lock);
        m_calls.clear();
    }

  private:
    mutable std::mutex m_lock;
    std::string m_baseUrl;
    std::vector<Call> m_calls;
    std::set<std::string> m_failUrl, m_failDelete;
    int m_uploads = 0;
    int m_failUploadsFrom = 0;
    INetDisk* m_previous = nullptr;
};

// Public addresses on loopback: GET /files/<name> answers the bytes put there, 404 otherwise;
// /broken/<name> announces more bytes than it sends.
class PictureFileServer {
  public:
    PictureFileServer()
    {
        m_server.Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard hold(m_lock);
            const auto found = m_files.find(request.matches[1]);
            if (found == m_files.end()) {
                response.status = 404;
                return;
            }
            ++m_hits;
            response.set_content(found->second, "image/jpeg");
        });
        m_server.Get(R"(/broken/(.+))", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(100000, "image/jpeg", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0)
                    return false; // the connection ends short of the announced length
                const std::string half(50000, 'x');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureFileServer()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    PictureFileServer(const PictureFileServer&) = delete;
    PictureFileServer& operator=(const PictureFileServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    CString Url(const std::string& path) const { return CString(platform::Utf8ToWide(BaseUrl() + path)); }
    void Put(const std::string& name, std::string bytes)
    {
        std::lock_guard hold(m_lock);
        m_files[name] = std::move(bytes);
    }
    // Files served whole so far.
    int Hits() const
    {
        std::lock_guard hold(m_lock);
        return m_hits;
    }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_files;
    int m_hits = 0;
};

// A small real JPEG of one colour.
inline std::string JpegBytes(QColor color, int size = 24)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

// The shop's pictures folder on the harness's store, picture rows made and read
// straight at the service, and the disk and file server the routines talk to.
class PictureStore {
  public:
    static constexpr const char16_t* kGuid = u"{7d1c2e0a-shop}";

    explicit PictureStore(ClientHarness& harness) : h(harness) {}

    // The shop's guid and its folder; false when there is no folder.
    bool Prepare()
    {
        h.Main().m_strShopGuid = kGuid;
        SHCreateDirectoryEx(nullptr, g_strWorkPath + u"\\pic", nullptr);
        m_folder = ProductPictureFolder();
        if (m_folder.IsEmpty())
            return false;
        SHCreateDirectoryEx(nullptr, m_folder, nullptr);
        return true;
    }

    CString Folder() const { return m_folder; }
    // The product's file as MakeProductPicturePath writes it.
    CString OwnFile(int productId) const
    {
        CString path;
        path.Format(u"%s\\%d.jpg", m_folder.GetString(), productId);
        return path;
    }
    CString WorkFile(const char16_t* relative) const { return g_strWorkPath + relative; }
    static std::string Native(const CString& path) { return platform::NativePath(path); }
    static bool Exists(const CString& path) { return QFileInfo(QString::fromStdString(Native(path))).exists(); }
    static QString Canonical(const CString& path)
    {
        return QFileInfo(QString::fromStdString(Native(path))).canonicalFilePath();
    }
    static std::string Read(const CString& path)
    {
        QFile file(QString::fromStdString(Native(path)));
        if (!file.open(QIODevice::ReadOnly))
            return "<none>";
        return file.readAll().toStdString();
    }
    static bool Write(const CString& path, const std::string& bytes)
    {
        const QFileInfo info(QString::fromStdString(Native(path)));
        QDir().mkpath(info.absolutePath());
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }
    // The file names in a folder, to see that no part file stays behind.
    static std::vector<std::string> Names(const CString& folder)
    {
        std::vector<std::string> names;
        for (const QFileInfo& info : QDir(QString::fromStdString(Native(folder))).entryInfoList(QDir::Files))
            names.push_back(info.fileName().toStdString());
        return names;
    }

    // A product of main unit 个.
    int Product(const std::string& name)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = name;
        request["unit"] = "个";
        const Json::Value reply = h.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        return reply["id"].asInt();
    }

    // A picture row as pic.i makes it (fields not given are empty).
    void PutRow(int productId, const std::string& folderId, const std::string& fileId, const std::string& filePath,
                const CString& localPath)
    {
        Json::Value request;
        request["cmd"] = "pic.i";
        request["product_id"] = productId;
        request["folder_id"] = folderId;
        request["file_id"] = fileId;
        request["file_path"] = filePath;
        request["local_path"] = U8(localPath);
        RawOk(request);
    }
    void RemoveRow(int productId)
    {
        Json::Value request;
        request["cmd"] = "pic.d";
        request["product_id"] = productId;
        RawOk(request);
    }
    void RawOk(Json::Value request)
    {
        const Json::Value reply = h.Raw(std::move(request));
        EXPECT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    }
    struct Row {
        std::string folderId, fileId, filePath, localPath;
        int isDel = 0;
        bool operator==(const Row&) const = default;
    };
    // Every row of the product, removed ones too, oldest first.
    std::vector<Row> Rows(int productId)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "select folder_id,file_id,file_path,local_path,is_del from pics where product_id=" +
                         std::to_string(productId) + " order by id";
        const Json::Value reply = h.Raw(request);
        std::vector<Row> rows;
        const auto text = [&](Json::ArrayIndex n, const char* name) { return U8(JsonText(Cell(reply, n, name))); };
        for (Json::ArrayIndex n = 0; n < reply["rows"].size(); ++n)
            rows.push_back({text(n, "folder_id"), text(n, "file_id"), text(n, "file_path"), text(n, "local_path"),
                            JsonInt(Cell(reply, n, "is_del"))});
        return rows;
    }
    static const Json::Value& Cell(const Json::Value& reply, Json::ArrayIndex row, const char* name)
    {
        const Json::Value& flds = JsonMember(reply, "flds");
        for (Json::ArrayIndex c = 0; c < flds.size(); ++c)
            if (flds[c].isString() && flds[c].asString() == name)
                return reply["rows"][row][c];
        return Json::Value::nullSingleton();
    }
    // The live row (is_del -1 when there is none).
    Row Live(int productId)
    {
        for (const Row& row : Rows(productId))
            if (row.isDel == 0)
                return row;
        return Row{{}, {}, {}, {}, -1};
    }
    int HasPic(int productId)
    {
        Json::Value request;
        request["cmd"] = "rec.r";
        request["tbl"] = "products";
        request["id"] = productId;
        request["flds"] = "id,has_pic";
        return h.Raw(request)["has_pic"].asInt();
    }

    ClientHarness& h;
    PictureFileServer files;
    RecordingNetDisk disk{files.BaseUrl()};

  private:
    CString m_folder;
};

class PictureTest : public TradeTest {
  protected:
    void SetUp() override { ASSERT_TRUE(pics.Prepare()); }
    PictureStore pics{h};
};

} // namespace oxa::test
