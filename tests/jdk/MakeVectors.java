// Writes the reference vectors that tests/runtime/JdkVectorTest.cpp compares the class library
// with, from the Java runtime it runs on. Run from the source root, then commit the files:
//
//     javac -d /tmp/jdk tests/jdk/MakeVectors.java && java -cp /tmp/jdk MakeVectors tests/jdk
//
// The output depends on nothing but the Java class library: no clock, no locale, no default
// time zone. Every file starts with one '#' line naming its columns; a call with a result is
// written call=result, an exception as !its.class.Name, a byte or character string as hex.

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.IOException;
import java.io.ObjectOutputStream;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Calendar;
import java.util.Enumeration;
import java.util.GregorianCalendar;
import java.util.Hashtable;
import java.util.List;
import java.util.Locale;
import java.util.Random;
import java.util.TimeZone;
import java.util.Vector;

public final class MakeVectors {
    private static Path s_dir;

    public static void main(String[] args) throws IOException {
        s_dir = Path.of(args.length > 0 ? args[0] : ".");
        writeRandom();
        writeVector();
        writeHashtable();
        writeDataInput();
        writeByteArrayInput();
        writeByteArrayOutput();
        writeCalendarFields();
        writeCalendarWeekdays();
    }

    private static void write(String name, String header, List<String> lines) throws IOException {
        try (PrintWriter out = new PrintWriter(
                 Files.newBufferedWriter(s_dir.resolve(name), StandardCharsets.US_ASCII))) {
            out.print("# " + header + "\n");
            for (String line : lines) out.print(line + "\n");
        }
    }

    private static String hex(byte[] bytes, int length) {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < length; ++i) text.append(String.format("%02x", bytes[i] & 0xFF));
        return text.toString();
    }

    private static byte[] unhex(String text) {
        if (text.equals("-")) return new byte[0];
        byte[] bytes = new byte[text.length() / 2];
        for (int i = 0; i < bytes.length; ++i) {
            bytes[i] = (byte) Integer.parseInt(text.substring(2 * i, 2 * i + 2), 16);
        }
        return bytes;
    }

    private static String units(String text) {
        StringBuilder units = new StringBuilder();
        for (int i = 0; i < text.length(); ++i)
            units.append(String.format("%04x", (int) text.charAt(i)));
        return units.toString();
    }

    // ---- Random ----

    private static final long[] kSeeds = {0L, 1L, -1L, 42L, 1L << 47, -6_148_914_691_236_517_206L};
    private static final int[] kBounds = {
        1, 2, 6, 13, 52, 100, 1 << 30, (1 << 30) + 1, Integer.MAX_VALUE};
    private static final int kDraws = 20;

    private static void writeRandom() throws IOException {
        List<String> lines = new ArrayList<>();
        for (long seed : kSeeds) {
            // Not observable in Java: the scramble that Random.setSeed documents. It pins how our
            // generator splits its 48 bits.
            lines.add(
                seed + " state " + Long.toHexString((seed ^ 0x5DEECE66DL) & ((1L << 48) - 1)));
            lines.add(seed + " nextInt" + draws(seed, r -> (long) r.nextInt()));
            for (int bound : kBounds) {
                lines.add(
                    seed + " nextInt(" + bound + ")" + draws(seed, r -> (long) r.nextInt(bound)));
            }
            lines.add(seed + " nextLong" + draws(seed, Random::nextLong));
        }
        for (int bound : new int[] {0, -6, Integer.MIN_VALUE}) {
            lines.add("42 nextInt(" + bound + ")" + draws(42, r -> (long) r.nextInt(bound)));
        }
        write("random.txt", "Random: <seed> <call> <the results of the first 20 calls on"
                + " new Random(seed), or the exception of the first>; state: the 48-bit state"
                + " after seeding, hex", lines);
    }

    private interface Draw {
        long next(Random random);
    }

    private static String draws(long seed, Draw draw) {
        Random random = new Random(seed);
        StringBuilder line = new StringBuilder();
        try {
            for (int i = 0; i < kDraws; ++i) {
                long value = draw.next(random);
                line.append(' ').append(value);
            }
        } catch (IllegalArgumentException e) {
            line.append(" !").append(e.getClass().getName());
        }
        return line.toString();
    }

    // ---- Vector ----

    private static final int[][] kVectorShapes = {
        {0, 0},
        {1, 0},
        {10, 0},
        {10, 3},
        {0, 5},
        {3, -1},
        {5, 1},
        {2, 100},
        {-1, 0},
    };
    private static final int kVectorAdds = 40;

    private static void writeVector() throws IOException {
        List<String> lines = new ArrayList<>();
        for (int[] shape : kVectorShapes) {
            StringBuilder line = new StringBuilder(shape[0] + " " + shape[1]);
            try {
                Vector<Object> vector = new Vector<>(shape[0], shape[1]);
                for (int i = 0; i < kVectorAdds; ++i) {
                    vector.addElement(i);
                    line.append(' ').append(vector.capacity());
                }
            } catch (RuntimeException e) {
                line.append(" !").append(e.getClass().getName());
            }
            lines.add(line.toString());
        }
        write("vector.txt", "Vector: <initialCapacity> <capacityIncrement> <capacity() after"
                + " each of " + kVectorAdds + " addElement calls, or the constructor's exception>",
                lines);
    }

    // ---- Hashtable ----

    // A string key that hashes as our String does: over the terminating zero as well, which
    // makes its hash 31 times the Java hash.
    private static final class Text implements java.io.Serializable {
        private static final long serialVersionUID = 1L;
        final String m_text;

        Text(String text) { m_text = text; }

        @Override public int hashCode() { return 31 * m_text.hashCode(); }
        @Override public boolean equals(Object other) {
            return other instanceof Text && ((Text) other).m_text.equals(m_text);
        }
        @Override public String toString() { return m_text; }
    }

    private static void writeHashtable() throws IOException {
        List<String> lines = new ArrayList<>();
        // 41 keys through three rehashes; steps of 29 from -300 share buckets and hash negative.
        List<Object> stepped = new ArrayList<>();
        for (int i = 0; i <= 40; ++i) stepped.add(29 * i - 300);
        putAll(lines, "ints", stepped);

        // Negative hashes, hashes equal modulo the bucket counts (11, 23, 47), and re-puts.
        List<Object> spread = new ArrayList<>();
        for (int key : new int[] {-1, Integer.MIN_VALUE, Integer.MAX_VALUE, 11, 22, 0, -11, 23, 46,
                 47, 94, 1000, 11, -1, 123456789, -987654321, 5, 16, 27, 38, 49, 60, 22, 71, 82, 93,
                 104, 115, 0}) {
            spread.add(key);
        }
        putAll(lines, "spread", spread);

        List<Object> words = new ArrayList<>();
        for (String word :
            ("apple banana cherry date elderberry fig grape honeydew kiwi lemon mango"
                + " nectarine orange papaya quince raspberry strawberry tangerine ugli vanilla"
                + " watermelon xigua yam zucchini banana apple A B C D E F G H I J K L M N O P"
                + " Aa BB key0 key1 key2 key10 key20 a-much-longer-key-with-a-negative-hash")
                .split(" ")) {
            words.add(new Text(word));
        }
        putAll(lines, "strings", words);
        write("hashtable.txt", "Hashtable: <table> <key kind int|str> <key> <value>: put(key,"
                + " value) on the table of the earlier lines, then <put's result, - for null>"
                + " <size()> <bucket count> | <keys() in order> | <elements() in order>", lines);
    }

    // Each key is put with the value "v<n>", n counting the puts of the table, so a re-put
    // shows both the value it replaces and the order it keeps.
    private static void putAll(List<String> lines, String table, List<Object> keys)
        throws IOException {
        Hashtable<Object, String> hashtable = new Hashtable<>();
        String kind = keys.get(0) instanceof Text ? "str" : "int";
        for (int n = 0; n < keys.size(); ++n) {
            Object key = keys.get(n);
            String previous = hashtable.put(key, "v" + n);
            StringBuilder line = new StringBuilder(table + " " + kind + " " + key + " v" + n + " "
                + (previous == null ? "-" : previous) + " " + hashtable.size() + " "
                + bucketCount(hashtable) + " |");
            for (Enumeration<Object> e = hashtable.keys(); e.hasMoreElements();)
                line.append(' ').append(e.nextElement());
            line.append(" |");
            for (Enumeration<String> e = hashtable.elements(); e.hasMoreElements();)
                line.append(' ').append(e.nextElement());
            lines.add(line.toString());
        }
    }

    // The bucket array is private; the serialized form records its length right after the
    // default fields (loadFactor, threshold): 3f400000 <threshold> 77 08 <length> <count>.
    private static int bucketCount(Hashtable<?, ?> hashtable) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (ObjectOutputStream out = new ObjectOutputStream(bytes)) {
            out.writeObject(hashtable);
        }
        byte[] b = bytes.toByteArray();
        for (int i = 0; i + 18 <= b.length; ++i) {
            if (b[i] == 0x3f && b[i + 1] == 0x40 && b[i + 2] == 0 && b[i + 3] == 0
                && b[i + 8] == 0x77 && b[i + 9] == 8) {
                int length = readInt(b, i + 10);
                if (readInt(b, i + 14) != hashtable.size()) break;
                return length;
            }
        }
        throw new IllegalStateException("no bucket count in the serialized table");
    }

    private static int readInt(byte[] b, int at) {
        return (b[at] & 0xFF) << 24 | (b[at + 1] & 0xFF) << 16 | (b[at + 2] & 0xFF) << 8
            | (b[at + 3] & 0xFF);
    }

    // ---- DataInputStream ----

    // Input bytes and the calls made on them in order; the calls stop at the first exception.
    private static final String[][] kDataInputCases = {
        {"80000001", "readInt"},
        {"7fffffff00000000ffffffff", "readInt", "readInt", "readInt", "read"},
        {"fffe", "readShort"},
        {"fffe", "readUnsignedShort"},
        {"7fff8000", "readShort", "readShort"},
        {"7fff8000", "readUnsignedShort", "readUnsignedShort"},
        {"007f80ff", "readByte", "readByte", "readByte", "readByte", "readByte"},
        {"010203", "readInt"},
        {"01", "readShort"},
        {"01", "readUnsignedShort"},
        {"-", "readByte"},
        {"-", "read"},
        {"0102030405", "readShort", "readByte", "readUnsignedShort", "read"},
        {"0000", "readUTF", "read"},
        {"000161", "readUTF"},
        {"000361c3a9", "readUTF"},
        {"0003e282ac", "readUTF"},
        {"0003efbfbf", "readUTF"},
        {"0006eda0bdedb880", "readUTF"},
        {"0002c080", "readUTF"},
        {"000d48656c6c6f2c20c3a9e282ac21", "readUTF"},
        {"0004616263640002c3a9", "readUTF", "readUTF", "read"},
        {"0001c3", "readUTF"},
        {"0002e282", "readUTF"},
        {"000280c0", "readUTF"},
        {"0001bf", "readUTF"},
        {"0001f0", "readUTF"},
        {"0004f0909080", "readUTF"},
        {"0002c341", "readUTF"},
        {"0003e241ac", "readUTF"},
        {"0003e282c1", "readUTF"},
        {"000561", "readUTF"},
        {"00", "readUTF"},
        {"0102030405060708090a", "readFully(4)", "readFully(0)", "readFully(6)", "read"},
        {"010203040506", "readFully(10)"},
        {"-", "readFully(0)", "readFully(1)"},
    };

    private static void writeDataInput() throws IOException {
        List<String> lines = new ArrayList<>();
        for (String[] row : kDataInputCases) {
            ByteArrayInputStream bytes = new ByteArrayInputStream(unhex(row[0]));
            DataInputStream in = new DataInputStream(bytes);
            StringBuilder line = new StringBuilder(row[0]);
            try {
                for (int i = 1; i < row.length; ++i) {
                    line.append(' ').append(row[i]).append('=');
                    line.append(dataCall(in, row[i]));
                }
                line.append(" available=").append(bytes.available());
            } catch (IOException e) {
                line.append('!').append(e.getClass().getName());
            }
            lines.add(line.toString());
        }
        write("datainput.txt", "DataInputStream over a ByteArrayInputStream: <input hex, - for"
                + " none> <call=result>...; readUTF gives the UTF-16 units, readFully(n) the n"
                + " bytes, both in hex; the calls stop at an exception, else available= ends the"
                + " line", lines);
    }

    private static String dataCall(DataInputStream in, String call) throws IOException {
        switch (call) {
            case "read":
                return Integer.toString(in.read());
            case "readByte":
                return Integer.toString(in.readByte());
            case "readShort":
                return Integer.toString(in.readShort());
            case "readUnsignedShort":
                return Integer.toString(in.readUnsignedShort());
            case "readInt":
                return Integer.toString(in.readInt());
            case "readUTF":
                return units(in.readUTF());
            default: {
                int length =
                    Integer.parseInt(call.substring("readFully(".length(), call.length() - 1));
                byte[] bytes = new byte[length];
                in.readFully(bytes);
                return hex(bytes, length);
            }
        }
    }

    // ---- ByteArrayInputStream ----

    // Buffer, offset and length ("-" for the one-argument constructor), then calls in order.
    // The offsets stay inside the buffer: past its end, this JDK's skip answers a negative
    // count where earlier class libraries answer 0.
    private static final String[][] kByteArrayInputCases = {
        {"01020304", "-", "-", "available", "read", "read", "available", "read", "read", "read",
            "available"},
        {"01020304", "2", "10", "available", "read", "read", "read", "available"},
        {"01020304", "1", "2", "read", "read", "read", "skip(5)", "available"},
        {"01020304", "4", "3", "available", "read", "read(0,4)", "skip(1)"},
        {"0102030405060708", "-", "-", "read(0,3)", "read(2,4)", "read(1,5)", "read(0,0)",
            "read(0,3)"},
        {"0102030405060708", "3", "4", "read(0,10)", "read(0,1)", "available"},
        {"0102030405060708", "-", "-", "skip(3)", "read", "skip(-2)", "read", "skip(100)", "read",
            "skip(1)"},
        {"0102030405060708", "2", "5", "read", "mark", "read", "read", "reset", "available",
            "read(0,8)", "reset", "read"},
        {"0102030405060708", "5", "0", "available", "read", "reset", "read(0,2)"},
        {"ff80007f", "-", "-", "read", "read", "read", "read", "read"},
        {"-", "-", "-", "available", "read", "read(0,2)", "skip(1)"},
    };

    private static void writeByteArrayInput() throws IOException {
        List<String> lines = new ArrayList<>();
        for (String[] row : kByteArrayInputCases) {
            byte[] buf = unhex(row[0]);
            ByteArrayInputStream in = row[1].equals("-")
                ? new ByteArrayInputStream(buf)
                : new ByteArrayInputStream(buf, Integer.parseInt(row[1]), Integer.parseInt(row[2]));
            StringBuilder line = new StringBuilder(row[0] + " " + row[1] + " " + row[2]);
            for (int i = 3; i < row.length; ++i)
                line.append(' ').append(row[i]).append(byteInputCall(in, row[i]));
            lines.add(line.toString());
        }
        write("bytearrayinput.txt", "ByteArrayInputStream: <buffer hex, - for none> <offset>"
                + " <length> (- -: the whole buffer) <call[=result]>...; read(off,len) reads into"
                + " a zeroed array of off + len bytes and gives count/array in hex", lines);
    }

    private static String byteInputCall(ByteArrayInputStream in, String call) {
        if (call.equals("available")) return "=" + in.available();
        if (call.equals("read")) return "=" + in.read();
        if (call.equals("mark")) {
            in.mark(0);
            return "";
        }
        if (call.equals("reset")) {
            in.reset();
            return "";
        }
        String[] args = call.substring(call.indexOf('(') + 1, call.length() - 1).split(",");
        if (call.startsWith("skip")) return "=" + in.skip(Long.parseLong(args[0]));
        int off = Integer.parseInt(args[0]);
        int len = Integer.parseInt(args[1]);
        byte[] b = new byte[off + len];
        int count = in.read(b, off, len);
        return "=" + count + "/" + hex(b, b.length);
    }

    // ---- ByteArrayOutputStream ----

    // The buffer is protected; its length is the capacity that growth sets.
    private static final class Probe extends ByteArrayOutputStream {
        int capacity() { return buf.length; }
    }

    private static void writeByteArrayOutput() throws IOException {
        List<String> lines = new ArrayList<>();
        StringBuilder oneByOne = new StringBuilder();
        for (int i = 0; i < 70; ++i)
            oneByOne.append(" write(").append(i * 37 % 256).append(") size capacity");
        String[] cases = {
            oneByOne + " toByteArray",
            " write(0,100) size capacity toByteArray",
            " write(0,0) size capacity write(3,40) size capacity write(250,6) size capacity"
                + " toByteArray",
            " write(0,20) write(0,20) capacity write(0,30) capacity write(0,60) capacity"
                + " write(0,200) capacity size",
            " write(1) write(2) reset size capacity toByteArray write(9) write(0,5) size"
                + " toByteArray",
            " write(0,32) close capacity toByteArray write(77) size capacity toByteArray",
            " write(256) write(-1) write(511) write(-129) toByteArray",
            " size capacity toByteArray",
        };
        for (String calls : cases) {
            Probe out = new Probe();
            StringBuilder line = new StringBuilder();
            for (String call : calls.trim().split(" ")) {
                line.append(line.length() == 0 ? "" : " ")
                    .append(call)
                    .append(byteOutputCall(out, call));
            }
            lines.add(line.toString());
        }
        write("bytearrayoutput.txt", "ByteArrayOutputStream, one new stream a line:"
                + " <call[=result]>...; write(off,len) writes from the 256 bytes 00 01 .. ff;"
                + " capacity is the buffer's length", lines);
    }

    private static final byte[] kSource = new byte[256];
    static {
        for (int i = 0; i < kSource.length; ++i) kSource[i] = (byte) i;
    }

    private static String byteOutputCall(Probe out, String call) throws IOException {
        switch (call) {
            case "size":
                return "=" + out.size();
            case "capacity":
                return "=" + out.capacity();
            case "toByteArray":
                return "=" + hex(out.toByteArray(), out.size());
            case "reset":
                out.reset();
                return "";
            case "close":
                out.close();
                return "";
            default:
                break;
        }
        String[] args = call.substring(call.indexOf('(') + 1, call.length() - 1).split(",");
        if (args.length == 1) {
            out.write(Integer.parseInt(args[0]));
        } else {
            out.write(kSource, Integer.parseInt(args[0]), Integer.parseInt(args[1]));
        }
        return "";
    }

    // ---- Calendar ----

    private static final long kDay = 86_400_000L;

    private static GregorianCalendar utcCalendar() {
        GregorianCalendar calendar =
            new GregorianCalendar(TimeZone.getTimeZone("UTC"), Locale.ROOT);
        calendar.clear();
        return calendar;
    }

    private static long millisOf(int year, int month, int date) {
        GregorianCalendar calendar = utcCalendar();
        calendar.set(year, month, date);
        return calendar.getTimeInMillis();
    }

    private static void writeCalendarFields() throws IOException {
        List<Long> instants = new ArrayList<>();
        long cutover = millisOf(1582, Calendar.OCTOBER, 15);
        for (long at : new long[] {0, -1, 1, kDay - 1, kDay, -kDay, -kDay - 1, 951_782_400_000L,
                 1_234_567_890_123L, 2_147_483_647_000L, -2_147_483_648_000L}) {
            instants.add(at);
        }
        for (long around : new long[] {cutover, millisOf(1, 0, 1), millisOf(2101, 0, 1)}) {
            for (long delta : new long[] {-kDay - 1, -kDay, -1, 0, 1, kDay, kDay + 1}) {
                if (around + delta >= millisOf(1, 0, 1) && around + delta < millisOf(2101, 0, 1)) {
                    instants.add(around + delta);
                }
            }
        }
        // Leap days: 100 and 1500 are leap years of the Julian calendar only, 4 and 1580 of
        // both; 1600 and 2000 are Gregorian leap years, 1700, 1900 and 2100 are not.
        for (int year :
            new int[] {4, 100, 1500, 1580, 1584, 1600, 1700, 1900, 1996, 2000, 2024, 2100}) {
            long march = millisOf(year, Calendar.MARCH, 1);
            instants.add(march - kDay - 1);
            instants.add(march - kDay);
            instants.add(march - 1);
            instants.add(march);
            instants.add(
                millisOf(year, Calendar.DECEMBER, 31) + 12 * 3_600_000L + 34 * 60_000L + 56_789L);
        }
        Random random = new Random(20240229L);
        long first = millisOf(1, 0, 1);
        long span = millisOf(2101, 0, 1) - first;
        for (int i = 0; i < 120; ++i) instants.add(first + Math.floorMod(random.nextLong(), span));

        List<String> lines = new ArrayList<>();
        GregorianCalendar calendar = utcCalendar();
        for (long at : instants) {
            calendar.setTimeInMillis(at);
            lines.add(at
                + fields(calendar, Calendar.YEAR, Calendar.MONTH, Calendar.DATE,
                    Calendar.DAY_OF_WEEK, Calendar.HOUR_OF_DAY, Calendar.MINUTE, Calendar.SECOND,
                    Calendar.MILLISECOND));
        }
        write("calendar-fields.txt", "Calendar in UTC, Gregorian from 15 October 1582:"
                + " <milliseconds since 1970> <YEAR> <MONTH> <DATE> <DAY_OF_WEEK> <HOUR_OF_DAY>"
                + " <MINUTE> <SECOND> <MILLISECOND>", lines);
    }

    private static String fields(Calendar calendar, int... fields) {
        StringBuilder text = new StringBuilder();
        for (int field : fields) text.append(' ').append(calendar.get(field));
        return text.toString();
    }

    private static void writeCalendarWeekdays() throws IOException {
        List<int[]> dates = new ArrayList<>();
        for (int[] date : new int[][] {{1970, 0, 1}, {2024, 1, 1}, {2024, 1, 29}, {2023, 1, 29},
                 {2000, 1, 29}, {1900, 1, 29}, {2100, 1, 29}, {2100, 11, 31}, {1, 0, 1},
                 {1, 11, 31}, {4, 1, 29}, {100, 1, 29}, {1000, 5, 15}, {1500, 1, 29},
                 {1581, 11, 31}, {1582, 0, 1}, {1582, 9, 1}, {1582, 9, 4}, {1582, 9, 5},
                 {1582, 9, 10}, {1582, 9, 14}, {1582, 9, 15}, {1582, 9, 16}, {1582, 11, 31},
                 {1583, 0, 1}, {1600, 1, 29}, {1700, 1, 29}, {1752, 8, 14}, {1969, 11, 31},
                 {2038, 0, 19}, {2024, 0, 0}, {2024, 2, 0}, {2023, 1, 31}, {2024, 12, 1},
                 {2024, 15, 31}, {1581, 12, 1}, {1582, 12, 1}}) {
            dates.add(date);
        }
        for (int year = 1996; year <= 2030; ++year)
            dates.add(new int[] {year, year % 12, 1 + year % 28});

        List<String> lines = new ArrayList<>();
        for (int[] date : dates) {
            GregorianCalendar calendar = utcCalendar();
            calendar.set(Calendar.YEAR, date[0]);
            calendar.set(Calendar.MONTH, date[1]);
            calendar.set(Calendar.DATE, date[2]);
            lines.add(date[0] + " " + date[1] + " " + date[2]
                + fields(
                    calendar, Calendar.DAY_OF_WEEK, Calendar.YEAR, Calendar.MONTH, Calendar.DATE));
        }
        write("calendar-weekdays.txt", "Calendar in UTC after set(YEAR), set(MONTH), set(DATE)"
                + " at midnight: <year> <month> <date>, then get <DAY_OF_WEEK> <YEAR> <MONTH>"
                + " <DATE>", lines);
    }
}
