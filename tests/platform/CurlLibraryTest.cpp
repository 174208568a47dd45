// libcurl is opened on the first transfer: its entry points hand each argument on as the option's type says,
// and a transfer through them delivers the data and answers the questions after it. A file:// address keeps
// the transfer on this computer.
#include <curl/curl.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

size_t Collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

TEST(CurlLibraryTest, TheFirstTransferOpensTheLibraryAndPassesEveryKindOfOption)
{
    // The library found is the one whose header the program is built with.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->version_num >> 16, unsigned(LIBCURL_VERSION_MAJOR));
    ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("draw.txt"));
    const QByteArray content("Men's Singles\r\n1 Alder - 2 Birch\r\n");
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    QByteArray received;
    const QByteArray url = QUrl::fromLocalFile(fileName).toEncoded();
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_URL, url.constData()), CURLE_OK);                 // a pointer
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L), CURLE_OK);                        // a long
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect), CURLE_OK);             // a function
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(1) << 20), CURLE_OK); // an offset
    curl_slist* headers = curl_slist_append(nullptr, "X-Check: 1");
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers), CURLE_OK);
    ASSERT_EQ(curl_easy_perform(curl), CURLE_OK);
    EXPECT_EQ(received, content);
    curl_off_t size = 0;
    EXPECT_EQ(curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &size), CURLE_OK);
    EXPECT_EQ(size, curl_off_t(content.size()));

    // A transfer resumed at an offset starts there, which shows the offset arrived whole.
    EXPECT_EQ(curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(15)), CURLE_OK);
    received.clear();
    ASSERT_EQ(curl_easy_perform(curl), CURLE_OK);
    EXPECT_EQ(received, content.mid(15));
    EXPECT_STREQ(curl_easy_strerror(CURLE_FILESIZE_EXCEEDED), "Maximum file size exceeded");
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}
