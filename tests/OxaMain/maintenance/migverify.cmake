# Tests of migverify (filled by its work).
