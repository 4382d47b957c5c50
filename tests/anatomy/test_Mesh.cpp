// The .gms reader: the format's edge cases and damaged or hostile files.
#include "Mesh.h"

#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One triangle over (0.5, -4, 2), (1, 1, 1), (0, 0, 0), with every block and
// ignored line in place; `eol` is the line end.
QByteArray Triangle(const char* eol = "\n") {
    const QByteArrayList lines{"Mesh exported by hand",
                               "numverts numfaces",
                               "3 1",
                               "Mesh vertices:",
                               "0.5 -4 2",
                               "1 1 1",
                               "0 0 0",
                               "end vertices",
                               "Mesh faces:",
                               "1 2 3",
                               "end faces",
                               "Mesh face normals:",
                               "0 0 1",
                               "end face normals",
                               "Mesh vertex normals:",
                               "0 0 1",
                               "0 1 0",
                               "1 0 0",
                               "end vertex normals"};
    return lines.join(eol) + eol;
}

struct Loaded {
    QString error;
    TGLMesh mesh;
};

Loaded Load(const QByteArray& bytes) {
    Loaded result;
    result.error = result.mesh.LoadFromBytes(bytes);
    return result;
}

// The largest positive coordinate is the 2 of the first vertex, so the expected Scale is 1 / 2 =
// 0.5. Both passes run on the same content, so CR LF must read exactly as LF does.
TEST(MeshReader, ReadsEveryBlockAndScalesByTheLargestPositiveCoordinate) {
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        const Loaded l = Load(Triangle(eol));
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        EXPECT_TRUE(l.mesh.Loaded);
        EXPECT_EQ(l.mesh.NumVerts, 3);
        EXPECT_EQ(l.mesh.NumFaces, 1);
        ASSERT_EQ(l.mesh.Faces.size(), 1u);
        // Face indices are 1-based in the file: the record "1 2 3" is expected to be stored as 0,
        // 1, 2.
        EXPECT_EQ(l.mesh.Faces[0].a, 0);
        EXPECT_EQ(l.mesh.Faces[0].b, 1);
        EXPECT_EQ(l.mesh.Faces[0].c, 2);
        EXPECT_FLOAT_EQ(l.mesh.Vertices[0].x, 0.5f);
        EXPECT_FLOAT_EQ(l.mesh.Vertices[0].y, -4.0f);
        EXPECT_FLOAT_EQ(l.mesh.VertexNormals[2].x, 1.0f);
        EXPECT_FLOAT_EQ(l.mesh.FaceNormals[0].z, 1.0f);
        // The -4 does not count: only positive coordinates raise the maximum.
        EXPECT_FLOAT_EQ(l.mesh.Scale, 0.5f);
        // Scale is worked out but not applied: the stored first vertex still reads 0.5, not 0.25.
        EXPECT_FALSE(l.mesh.Scaled);
    }
}

TEST(MeshReader, ReadsNumbersInTheCLocaleWhateverTheProcessLocale) {
    // The old locale name is copied into a std::string because the pointer setlocale returns may
    // be overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr) << "the Russian locale is not installed";
    const Loaded l = Load(Triangle());
    // The locale is put back before any assertion that could end the test, so later tests never
    // run under the Russian locale, whose decimal separator is a comma.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    EXPECT_FLOAT_EQ(l.mesh.Vertices[0].x, 0.5f);
}

// Trace: counts "1 0" ignore their trailing words; the one vertex takes three numbers over two
// lines and skips "word 7 7 7"; the six "x" lines fill the label places around the empty face and
// face-normal blocks; then "+.5 -2.5E-1 5." shows a leading plus, a missing integer digit, an
// upper-case E and a trailing dot.
TEST(MeshReader, RecordsSplitOverLinesAndTrailingWords) {
    QByteArray text = "numverts numfaces\n"
                      "1 0 and some words\n"
                      "Mesh vertices:\n"
                      "1.0 2.0\n"
                      "3.0e0 word 7 7 7\n"
                      "x\nx\n" // faces: none
                      "x\nx\n" // face normals: none
                      "x\nx\n"
                      "+.5 -2.5E-1 5.\n";
    const Loaded l = Load(text);
    ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    ASSERT_EQ(l.mesh.NumVerts, 1);
    EXPECT_FLOAT_EQ(l.mesh.Vertices[0].x, 1.0f);
    EXPECT_FLOAT_EQ(l.mesh.Vertices[0].y, 2.0f);
    EXPECT_FLOAT_EQ(l.mesh.Vertices[0].z, 3.0f);
    // The next record starts on the following line, past the word.
    EXPECT_FLOAT_EQ(l.mesh.VertexNormals[0].x, 0.5f);
    EXPECT_FLOAT_EQ(l.mesh.VertexNormals[0].y, -0.25f);
    EXPECT_FLOAT_EQ(l.mesh.VertexNormals[0].z, 5.0f);
}

// The header must match byte for byte: a trailing blank or upper case misses it, as do empty input
// and a title with no header. None of these is an error; the mesh is simply empty.
TEST(MeshReader, WithoutTheExactHeaderLineTheMeshIsEmpty) {
    for (const QByteArray& text :
         {QByteArray("numverts numfaces \n3 1\n"), QByteArray("NUMVERTS NUMFACES\n3 1\n"), QByteArray(),
          QByteArray("just a title")}) {
        const Loaded l = Load(text);
        EXPECT_TRUE(l.error.isEmpty()) << text.toStdString();
        EXPECT_EQ(l.mesh.NumVerts, 0);
        EXPECT_EQ(l.mesh.NumFaces, 0);
        EXPECT_TRUE(l.mesh.Faces.empty());
    }
}

// Each case swaps one token of the sample. 1e39 is above the largest 32-bit float (about 3.4e38),
// and 4294967298 is 2^32 + 2, which cut to 32 bits would become the valid index 2. Every case must
// give the same message and keep no partial vertices or faces.
TEST(MeshReader, MalformedNumbersAreRejected) {
    struct Case {
        const char* name;
        QByteArray from;
        QByteArray to;
    };
    const std::vector<Case> cases{
        {"comma as decimal separator", "0.5 -4 2", "1,5 -4 2"},
        {"word for a coordinate", "1 1 1", "1 one 1"},
        {"not a number", "1 1 1", "nan 1 1"},
        {"infinity", "1 1 1", "inf 1 1"},
        {"beyond a 32-bit float", "1 1 1", "1e39 1 1"},
        {"real as face index", "1 2 3", "1 2.0 3"},
        {"hexadecimal index", "1 2 3", "1 $2 3"},
        {"index beyond 32 bits", "1 2 3", "1 2 4294967298"},
        {"count is a word", "3 1", "three 1"},
        {"bare exponent", "0 0 0", "0 0 e5"},
    };
    for (const Case& c : cases) {
        QByteArray text = Triangle();
        text.replace(c.from, c.to);
        const Loaded l = Load(text);
        EXPECT_EQ(l.error, QStringLiteral("Invalid numeric input")) << c.name;
        EXPECT_FALSE(l.mesh.Loaded) << c.name;
        EXPECT_TRUE(l.mesh.Faces.empty() && l.mesh.Vertices.empty()) << c.name;
    }
}

TEST(MeshReader, HostileCountsAreRefusedWithoutAllocating) {
    for (const QByteArray& counts : {QByteArray("-3 1"), QByteArray("3 -1"), QByteArray("2147483647 1"),
                                     QByteArray("3 2000000000"), QByteArray("100000 1")}) {
        QByteArray text = Triangle();
        // The newlines around the counts line keep the replacement from matching anywhere else in
        // the sample.
        text.replace("\n3 1\n", "\n" + counts + "\n");
        const Loaded l = Load(text);
        // Even 100000 vertices, far below the 32-bit limit, is expected to be refused as a size
        // error.
        EXPECT_EQ(l.error, QStringLiteral("Invalid mesh size")) << counts.toStdString();
        EXPECT_FALSE(l.mesh.Loaded);
    }
}

TEST(MeshReader, FacesOutsideTheVerticesAreDropped) {
    struct Case {
        QByteArray face;
        int kept;
    };
    for (const Case& c :
         std::vector<Case>{{"1 2 3", 1}, {"1 2 4", 0}, {"0 1 2", 0}, {"-1 2 3", 0}, {"3 3 3", 1}}) {
        QByteArray text = Triangle();
        text.replace("\n1 2 3\n", "\n" + c.face + "\n");
        const Loaded l = Load(text);
        ASSERT_TRUE(l.error.isEmpty()) << c.face.toStdString();
        EXPECT_EQ(l.mesh.NumFaces, c.kept) << c.face.toStdString();
        // A dropped face takes its face normal with it, so the two arrays stay the same length.
        EXPECT_EQ(l.mesh.FaceNormals.size(), l.mesh.Faces.size());
    }
}

TEST(MeshReader, TruncatedFilesLoadWhatTheyHoldAndDropBrokenFaces) {
    const QByteArray whole = Triangle();
    // Cut the file at every byte: nothing crashes, nothing reads outside the
    // vertices, and past the end numbers read as 0.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const Loaded l = Load(whole.left(cut));
        // A cut inside a number may leave a malformed one ("-" of "-4").
        ASSERT_TRUE(l.error.isEmpty() || l.error == QStringLiteral("Invalid mesh size") ||
                    l.error == QStringLiteral("Invalid numeric input"))
            << cut;
        for (const MeshFace& f : l.mesh.Faces)
            for (int i : {f.a, f.b, f.c})
                ASSERT_TRUE(i >= 0 && i < l.mesh.NumVerts) << cut;
        EXPECT_EQ(l.mesh.VertexNormals.size(), l.mesh.Vertices.size()) << cut;
        EXPECT_TRUE(std::isfinite(l.mesh.Scale)) << cut;
    }
    // Cut inside the face line: the face's missing index reads as 0 and the
    // face is dropped.
    const qsizetype faceLine = whole.indexOf("\n1 2 3\n") + 4;
    const Loaded l = Load(whole.left(faceLine));
    EXPECT_EQ(l.mesh.NumVerts, 3);
    EXPECT_EQ(l.mesh.NumFaces, 0);
}

TEST(MeshReader, ControlZEndsTheFile) {
    QByteArray text = Triangle();
    // Reading stops at the 0x1A byte, so the face loses its third index. As in a cut file, that
    // index reads as 0 and the face is dropped, while the three vertices already read stay.
    text.replace("\n1 2 3\n", "\n1 2\x1a 3\n");
    const Loaded l = Load(text);
    ASSERT_TRUE(l.error.isEmpty());
    EXPECT_EQ(l.mesh.NumVerts, 3);
    EXPECT_EQ(l.mesh.NumFaces, 0);
}

TEST(MeshReader, AMeshWithoutPositiveCoordinatesKeepsAFiniteScale) {
    QByteArray text = Triangle();
    // After these edits no coordinate is above zero; the third vertex is still 0 0 0. A maximum of
    // 0 would make 1 / 0, and the test expects a Scale of 1 instead.
    text.replace("0.5 -4 2", "-0.5 -4 -2").replace("1 1 1", "-1 -1 -1");
    const Loaded l = Load(text);
    ASSERT_TRUE(l.error.isEmpty());
    EXPECT_FLOAT_EQ(l.mesh.Scale, 1.0f);
}

TEST(MeshReader, FilesThatCannotBeReadReportWhy) {
    QTemporaryDir dir;
    TGLMesh mesh;
    EXPECT_EQ(mesh.LoadFromFile(dir.filePath("missing.gms")), QStringLiteral("File not found"));
    EXPECT_FALSE(mesh.Loaded);
    // A file too large for any mesh is refused before it is read.
    QFile big(dir.filePath("big.gms"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The size is one byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(big.resize(MaxMeshFileBytes + 1));
    big.close();
    EXPECT_EQ(mesh.LoadFromFile(big.fileName()), QStringLiteral("File too large"));
    QFile good(dir.filePath("good.gms"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(Triangle());
    good.close();
    // The same mesh object loads the good file after two failed loads, so a failure does not block
    // a later load.
    EXPECT_TRUE(mesh.LoadFromFile(good.fileName()).isEmpty());
    EXPECT_EQ(mesh.NumFaces, 1);
}

} // namespace
